// The frame's layout, its changed part, and that part's conversion into the enlarged image.
#include "platform/window/frame_start.h"
#include "platform/platform.h"
#include "platform/window/shown_picture.h"
#include <algorithm>

namespace window {

FrameLayout frameLayout(const Platform& platform, int windowWidth, int windowHeight,
                        int largestImageSide) {
    const bool graphics = platform.graphics.shown();
    FrameLayout layout;
    layout.picture = fitPicture(windowWidth, windowHeight);
    layout.baseWidth = graphics ? gridWidth : textFrameWidth;
    layout.baseHeight = graphics ? gridHeight : textFrameHeight;
    layout.scale = wholeScaleFor(layout.picture, layout.baseWidth, layout.baseHeight);
    if (largestImageSide > 0) {
        layout.scale.x = std::max(1, std::min(layout.scale.x, largestImageSide / layout.baseWidth));
        layout.scale.y =
            std::max(1, std::min(layout.scale.y, largestImageSide / layout.baseHeight));
    }
    return layout;
}

FrameStart startFrame(FrameChanges& changes, const Platform& platform, bool blinkVisible,
                      bool wholeFrame) {
    if (wholeFrame) {
        changes.forget();
    }
    FrameStart frame;
    frame.mark = shownMarkOf(platform.text, blinkVisible);
    frame.area = changedArea(changes, platform.graphics, platform.text, blinkVisible, frame.mark);
    frame.blinks =
        platform.text.inputMark() || (!platform.graphics.shown() && changes.textBlinks());
    return frame;
}

PictureRect convertChangedArea(const Platform& platform, bool blinkVisible, const FrameStart& frame,
                               const FrameLayout& layout, const ScaledImage& image) {
    const WholeScale scale = layout.scale;
    const PictureRect part{frame.area.x * scale.x, frame.area.y * scale.y,
                           frame.area.width * scale.x, frame.area.height * scale.y};
    if (part.width <= 0 || part.height <= 0) {
        return {};
    }
    const PixelTarget target{image.pixels + part.y * image.pitch + part.x,
                             image.pitch,
                             part.width,
                             part.height,
                             part.x,
                             part.y};
    convertShownArea(platform.graphics, platform.text, blinkVisible, frame.mark, frame.area, scale,
                     target);
    return part;
}

} // namespace window
