// The pointer as the game sees it, kept up to date from the window's mouse events:
// window points map through the letterbox to the 640 x 480 grid, and a press on the
// black bars around the picture does not count as a press.
#pragma once
#include "platform/input/mouse.h"
#include "platform/window/letterbox.h"
#include <cstdint>

namespace window {

// The device's button bits (bit 0 left, bit 1 right, bit 2 middle).
inline constexpr std::uint16_t leftButton = 1;
inline constexpr std::uint16_t rightButton = 2;
inline constexpr std::uint16_t middleButton = 4;

// The pointer moved to a window point.
void movePointer(PointerDevice& device, const PictureRect& picture, int windowX, int windowY);
// A button went down at a window point: counted as a press wherever it is, and held from
// now on if the point is on the picture.
void pressButton(PointerDevice& device, const PictureRect& picture, int windowX, int windowY,
                 std::uint16_t button);
// A button came up.
void releaseButton(PointerDevice& device, std::uint16_t button);

} // namespace window
