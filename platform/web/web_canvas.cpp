// The frame path of the page: what changed, its enlargement through the frame
// conversion, the byte order the canvas takes, and the part of the canvas it goes to.
#include "platform/web/web_canvas.h"
#include "platform/platform.h"
#include "platform/web/web_page.h"
#include "platform/window/shown_picture.h"
#include <algorithm>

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

window::WholeScale withinLargestImage(window::WholeScale scale, int baseWidth, int baseHeight) {
    scale.x = std::max(1, std::min(scale.x, largestImageSide / baseWidth));
    scale.y = std::max(1, std::min(scale.y, largestImageSide / baseHeight));
    return scale;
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

bool WebCanvas::present(const Platform& platform, bool blinkVisible, bool wholeFrame) {
    const window::PictureRect picture = this->picture();
    if (picture.width <= 0 || picture.height <= 0) {
        return false;
    }
    const bool graphics = platform.graphics.shown();
    const int baseWidth = graphics ? window::gridWidth : window::textFrameWidth;
    const int baseHeight = graphics ? window::gridHeight : window::textFrameHeight;
    const window::WholeScale scale = withinLargestImage(
        window::wholeScaleFor(picture, baseWidth, baseHeight), baseWidth, baseHeight);
    const int imageWidth = baseWidth * scale.x;
    const int imageHeight = baseHeight * scale.y;
    if (resize(baseWidth, baseHeight, scale)) {
        wholeFrame = true;
    }
    if (picture.x != placed_.x || picture.y != placed_.y || picture.width != placed_.width ||
        picture.height != placed_.height || wholeFrame) {
        page::placeCanvas(picture.x, picture.y, picture.width, picture.height, imageWidth,
                          imageHeight);
        placed_ = picture;
    }
    if (wholeFrame) {
        changes_.forget();
    }

    const bool inputMark = platform.text.inputMark();
    const window::ShownMark mark = window::shownMarkOf(platform.text, blinkVisible);
    const window::PictureRect area =
        window::changedArea(changes_, platform.graphics, platform.text, blinkVisible, mark);
    if (area.width > 0 && area.height > 0) {
        const window::PixelTarget target{image_.data(), imageWidth, imageWidth, imageHeight, 0, 0};
        window::convertShownArea(platform.graphics, platform.text, blinkVisible, mark, area, scale,
                                 target);
        const window::PictureRect part{area.x * scale.x, area.y * scale.y, area.width * scale.x,
                                       area.height * scale.y};
        toCanvasOrder(image_, imageWidth, part);
        page::putImage(image_.data(), imageWidth, imageHeight, part.x, part.y, part.width,
                       part.height, baseWidth, baseHeight);
    }
    return inputMark || (!graphics && changes_.textBlinks());
}
