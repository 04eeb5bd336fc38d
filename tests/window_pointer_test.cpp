// The pointer the game reads, kept from mouse events through the letterbox: presses on
// the bars do not hold a button (though every press is counted), positions clamp to the
// grid.
#include "platform/window/pointer_tracking.h"
#include <gtest/gtest.h>

namespace {

using window::leftButton;
using window::middleButton;
using window::rightButton;

// In this picture one grid pixel spans 2.25 window points both ways, so window y 10 is grid row 4
// and window y 540 is row 240.
const window::PictureRect picture = window::fitPicture(1920, 1080); // 240, 0, 1440 x 1080

// The second move leaves the picture on both axes at once and must land on the nearest grid
// corner. Motion alone must not set a button bit.
TEST(PointerTracking, MotionMapsAndClampsToTheGrid) {
    PointerDevice device;
    window::movePointer(device, picture, 1679, 1079);
    EXPECT_EQ(device.x, 639);
    EXPECT_EQ(device.y, 479);
    window::movePointer(device, picture, 100, -20); // on the left bar, above the window
    EXPECT_EQ(device.x, 0);
    EXPECT_EQ(device.y, 0);
    EXPECT_EQ(device.buttons, 0);
}

// All steps act on one device, so each expectation builds on the steps before it and their order
// matters. A press on the bar moves the pointer and raises the count but leaves the button mask
// alone; the release that follows then finds its bit already clear and must change nothing.
TEST(PointerTracking, PressesCountOnlyOnThePicture) {
    struct Step {
        const char* name;
        bool press;
        int windowX;
        int windowY;
        std::uint16_t button;
        std::uint16_t buttonsAfter;
        int x;
        int y;
        std::uint16_t pressesAfter; // every press counts, on the bars too
    };
    const Step steps[] = {
        {"left pressed on the picture", true, 960, 540, leftButton, leftButton, 320, 240, 1},
        {"right pressed on the bar", true, 1800, 540, rightButton, leftButton, 639, 240, 2},
        {"right released", false, 0, 0, rightButton, leftButton, 639, 240, 2},
        {"middle pressed at the top-left pixel", true, 240, 0, middleButton,
         leftButton | middleButton, 0, 0, 3},
        {"right pressed on the picture", true, 1679, 1079, rightButton,
         leftButton | middleButton | rightButton, 639, 479, 4},
        {"left released", false, 0, 0, leftButton, middleButton | rightButton, 639, 479, 4},
        {"middle released", false, 0, 0, middleButton, rightButton, 639, 479, 4},
        {"left pressed left of the picture", true, 239, 10, leftButton, rightButton, 0, 4, 5},
    };
    PointerDevice device;
    for (const Step& step : steps) {
        if (step.press) {
            window::pressButton(device, picture, step.windowX, step.windowY, step.button);
        } else {
            // A release carries no window position, so the pointer must stay where the last press
            // put it; the zeros in the release rows are unused.
            window::releaseButton(device, step.button);
        }
        EXPECT_EQ(device.buttons, step.buttonsAfter) << step.name;
        EXPECT_EQ(device.x, step.x) << step.name;
        EXPECT_EQ(device.y, step.y) << step.name;
        EXPECT_EQ(device.presses, step.pressesAfter) << step.name;
    }
}

// Whether a point lies on the picture matters at the moment of the press only. Moving on to x 1900
// clamps the pointer to column 639 and leaves the mask as it was, so a drag past the edge goes on.
TEST(PointerTracking, AHeldButtonStaysHeldWhenDraggedOntoTheBar) {
    PointerDevice device;
    window::pressButton(device, picture, 1600, 500, leftButton);
    window::movePointer(device, picture, 1900, 500);
    EXPECT_EQ(device.buttons, leftButton);
    EXPECT_EQ(device.x, 639);
}

} // namespace
