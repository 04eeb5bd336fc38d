// Pointer position and buttons from mouse events, through the letterbox.
#include "platform/window/pointer_tracking.h"

namespace window {

// Points on the bars rest on the nearest picture edge; the clamped grid values always fit in 16
// bits.
void movePointer(PointerDevice& device, const PictureRect& picture, int windowX, int windowY) {
    const GridPoint point = windowToGrid(picture, windowX, windowY);
    device.x = static_cast<std::int16_t>(point.x);
    device.y = static_cast<std::int16_t>(point.y);
}

void pressButton(PointerDevice& device, const PictureRect& picture, int windowX, int windowY,
                 std::uint16_t button) {
    // Moving first puts the pointer where the press happened, even without a motion event before
    // it.
    movePointer(device, picture, windowX, windowY);
    ++device.presses;
    if (windowToGrid(picture, windowX, windowY).inside) {
        device.buttons = static_cast<std::uint16_t>(device.buttons | button);
    }
}

void releaseButton(PointerDevice& device, std::uint16_t button) {
    // No position is asked for, so a button held from the picture is let go over the bars too.
    device.buttons = static_cast<std::uint16_t>(device.buttons & ~button);
}

} // namespace window
