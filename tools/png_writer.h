// Writes the 640 x 480 grid of colour numbers as an indexed-colour PNG file in the
// palette of the screens, compressed by our own small deflate encoder.
#pragma once
#include "platform/screen/graphics_screen.h"
#include <cstdint>
#include <string>
#include <vector>

// The whole PNG file.
std::vector<std::uint8_t> encodePng(const GraphicsScreen::Pixels& pixels);
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& path, const GraphicsScreen::Pixels& pixels);
