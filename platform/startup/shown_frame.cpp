// The shown frame through the window's own frame conversion, read back as colour
// numbers, so the picture holds exactly what the conversion draws.
#include "platform/startup/shown_frame.h"
#include "platform/platform.h"
#include "platform/window/shown_picture.h"
#include <algorithm>
#include <vector>

namespace desktop {

namespace {
constexpr int width = GraphicsScreen::width;
constexpr int height = GraphicsScreen::height;

// Searches the 16 colours for one whose converted pixel equals this one exactly, which undoes the
// conversion without a table of its own. The lowest matching number wins, and a pixel that matches
// none becomes colour 0.
std::uint8_t colourNumberOf(std::uint32_t pixel) {
    for (int colour = 0; colour < 16; ++colour) {
        if (window::colourPixel(colour) == pixel) {
            return static_cast<std::uint8_t>(colour);
        }
    }
    return 0;
}
} // namespace

Frame shownFrame(const Platform& platform, bool blinkVisible) {
    const bool graphics = platform.graphics.shown();
    // In graphics mode the source has as many rows as the frame, so the row mapping below changes
    // nothing.
    const int sourceHeight = graphics ? height : window::textFrameHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * sourceHeight);
    const window::PixelTarget target{pixels.data(), width, width, sourceHeight, 0, 0};
    window::convertShownArea(platform.graphics, platform.text, blinkVisible,
                             window::shownMarkOf(platform.text, blinkVisible),
                             {0, 0, width, sourceHeight}, {1, 1}, target);
    Frame frame{};
    for (int y = 0; y < height; ++y) {
        // Integer division rounds down: with 400 text rows on 480, y = 0 and 1 both take row 0, y
        // = 2 takes row 1, and y = 479 takes row 399, the last one.
        const int sourceRow = y * sourceHeight / height;
        for (int x = 0; x < width; ++x) {
            frame[static_cast<std::size_t>(y) * width + x] =
                colourNumberOf(pixels[static_cast<std::size_t>(sourceRow) * width + x]);
        }
    }
    return frame;
}

} // namespace desktop
