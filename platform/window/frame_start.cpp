// The frame's layout, its changed parts, and their conversion into the enlarged image.
#include "platform/window/frame_start.h"
#include "platform/platform.h"
#include "platform/window/shown_picture.h"
#include <algorithm>

namespace window {

// Fits a frame to the window, gathers what changed on the screen and writes those parts into the
// host's enlarged image. The layout and the FrameStart both go into convertChangedPart, so they
// must describe the same frame as the image it writes to.
FrameLayout frameLayout(const Platform& platform, int windowWidth, int windowHeight,
                        int largestImageSide) {
    const bool graphics = platform.graphics.shown();
    FrameLayout layout;
    layout.picture = fitPicture(windowWidth, windowHeight);
    layout.baseWidth = graphics ? gridWidth : textFrameWidth;
    layout.baseHeight = graphics ? gridHeight : textFrameHeight;
    layout.scale = wholeScaleFor(layout.picture, layout.baseWidth, layout.baseHeight);
    if (largestImageSide > 0) {
        // The division rounds down to keep within the limit: 2048 / 640 allows 3, a side of 1920.
        // The outer max keeps 1 even when the limit is smaller than the base.
        layout.scale.x = std::max(1, std::min(layout.scale.x, largestImageSide / layout.baseWidth));
        layout.scale.y =
            std::max(1, std::min(layout.scale.y, largestImageSide / layout.baseHeight));
    }
    return layout;
}

FrameStart startFrame(FrameChanges& changes, const Platform& platform, bool blinkVisible,
                      bool wholeFrame) {
    // Must come before changedParts, which compares with what is remembered.
    if (wholeFrame) {
        changes.forget();
    }
    FrameStart frame;
    frame.mark = shownMarkOf(platform.text, blinkVisible);
    frame.parts = changedParts(changes, platform.graphics, platform.text, blinkVisible, frame.mark);
    // Blinking text counts only while graphics are hidden; the input mark counts in either mode.
    frame.blinks =
        platform.text.inputMark() || (!platform.graphics.shown() && changes.textBlinks());
    return frame;
}

PictureRect enlargedArea(const FrameLayout& layout, const PictureRect& area) {
    const WholeScale scale = layout.scale;
    return {area.x * scale.x, area.y * scale.y, area.width * scale.x, area.height * scale.y};
}

PictureRect convertChangedPart(const Platform& platform, bool blinkVisible, const FrameStart& frame,
                               const FrameLayout& layout, const ScaledImage& image,
                               const PictureRect& part) {
    const WholeScale scale = layout.scale;
    const PictureRect enlarged = enlargedArea(layout, part);
    // An empty part ends here, before a pixel address is formed.
    if (enlarged.width <= 0 || enlarged.height <= 0) {
        return {};
    }
    // Pitch counts pixels, so no byte arithmetic is needed: at scale 2 by 2, a part at (10, 5)
    // starts in row 10, column 20.
    const PixelTarget target{image.pixels + enlarged.y * image.pitch + enlarged.x,
                             image.pitch,
                             enlarged.width,
                             enlarged.height,
                             enlarged.x,
                             enlarged.y};
    convertShownArea(platform.graphics, platform.text, blinkVisible, frame.mark, part, scale,
                     target);
    return enlarged;
}

} // namespace window
