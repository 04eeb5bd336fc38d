// The frame path of the page: the changed parts, their enlargement through the frame
// conversion, the byte order the canvas takes, and the parts of the canvas they go to.
#include "platform/web/web_canvas.h"
#include "platform/platform.h"
#include "platform/web/web_page.h"
#include <array>

namespace {
// The enlarged image stays within what every browser's canvas holds.
constexpr int largestImageSide = 4096;

// The conversion makes 0xAARRGGBB; the canvas takes the bytes R, G, B, A in memory.
void toCanvasOrder(std::vector<std::uint32_t>& image, int imageWidth,
                   const window::PictureRect& part) {
    for (int y = part.y; y < part.y + part.height; ++y) {
        std::uint32_t* row = image.data() + static_cast<std::ptrdiff_t>(y) * imageWidth;
        for (int x = part.x; x < part.x + part.width; ++x) {
            const std::uint32_t pixel = row[x];
            row[x] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
        }
    }
}
} // namespace

window::PictureRect WebCanvas::picture() const {
    int width = 0;
    int height = 0;
    page::pageSize(width, height);
    return window::fitPicture(width, height);
}

bool WebCanvas::resize(int baseWidth, int baseHeight, window::WholeScale scale) {
    if (baseWidth == baseWidth_ && baseHeight == baseHeight_ && scale.x == scale_.x &&
        scale.y == scale_.y) {
        return false;
    }
    baseWidth_ = baseWidth;
    baseHeight_ = baseHeight;
    scale_ = scale;
    image_.assign(static_cast<std::size_t>(baseWidth * scale.x) * (baseHeight * scale.y), 0);
    return true;
}

// A page of no size shows nothing and says so with its next resize, so its frame counts
// as shown.
window::PresentedFrame WebCanvas::present(const Platform& platform, bool blinkVisible,
                                          bool wholeFrame) {
    int width = 0;
    int height = 0;
    page::pageSize(width, height);
    const window::FrameLayout layout =
        window::frameLayout(platform, width, height, largestImageSide);
    const window::PictureRect& picture = layout.picture;
    if (picture.width <= 0 || picture.height <= 0) {
        return {true, false};
    }
    const int imageWidth = layout.scaledWidth();
    const int imageHeight = layout.scaledHeight();
    if (resize(layout.baseWidth, layout.baseHeight, layout.scale)) {
        wholeFrame = true;
    }
    if (picture.x != placed_.x || picture.y != placed_.y || picture.width != placed_.width ||
        picture.height != placed_.height || wholeFrame) {
        page::placeCanvas(picture.x, picture.y, picture.width, picture.height, imageWidth,
                          imageHeight);
        placed_ = picture;
    }
    const window::FrameStart start =
        window::startFrame(changes_, platform, blinkVisible, wholeFrame);
    if (start.parts.empty()) {
        return {true, start.blinks};
    }
    // Each part in the canvas's byte order before the next is converted, as parts may
    // overlap.
    std::array<int, 4 * window::ChangedParts::most> rectangles{};
    int count = 0;
    for (const window::PictureRect& changed : start.parts) {
        const window::PictureRect part =
            window::convertChangedPart(platform, blinkVisible, start, layout,
                                       window::ScaledImage{image_.data(), imageWidth}, changed);
        toCanvasOrder(image_, imageWidth, part);
        rectangles[4 * count] = part.x;
        rectangles[4 * count + 1] = part.y;
        rectangles[4 * count + 2] = part.width;
        rectangles[4 * count + 3] = part.height;
        ++count;
    }
    page::putParts(image_.data(), imageWidth, imageHeight, rectangles.data(), count,
                   layout.baseWidth, layout.baseHeight);
    return {true, start.blinks};
}
