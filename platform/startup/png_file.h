// PNG files of the 640 x 480 grid of colour numbers, written through libpng as indexed
// colour in the palette of the screens: the README's pictures and the F12 pictures.
#pragma once
#include "platform/screen/graphics_screen.h"
#include <cstdint>
#include <filesystem>

namespace desktop {

// Writes the grid into the file, replacing it; throws DesktopError.
void writePng(const std::filesystem::path& file, const GraphicsScreen::Pixels& colourNumbers);
// The same for a picture of any size: width x height colour numbers, row by row.
void writePng(const std::filesystem::path& file, int width, int height,
              const std::uint8_t* colourNumbers);

// Writes the grid as a new picture in the folder, "vlorp-0001.png" or the next number
// not taken, never over a file; returns its path. Throws DesktopError.
std::filesystem::path saveNumberedPicture(const std::filesystem::path& folder,
                                          const GraphicsScreen::Pixels& colourNumbers);

} // namespace desktop
