// The shown frame through the window's own frame conversion, read back as colour
// numbers, so the picture holds exactly what the conversion draws.
#include "platform/desktop/shown_frame.h"
#include "platform/platform.h"
#include "platform/window/frame_conversion.h"
#include <algorithm>
#include <vector>

namespace desktop {

namespace {
constexpr int width = GraphicsScreen::width;
constexpr int height = GraphicsScreen::height;

// Undoes colourPixel by trying the numbers 0 to 15 in turn. A pixel that matches none of them
// comes back as 0, so it cannot be told apart from a real colour 0.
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
    const int sourceHeight = graphics ? height : window::textFrameHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * sourceHeight);
    const window::PixelTarget target{pixels.data(), width, width, sourceHeight, 0, 0};
    const window::PictureRect whole{0, 0, width, sourceHeight};
    const window::WholeScale unscaled{1, 1};
    if (graphics) {
        window::convertGraphicsArea(platform.graphics.pixels(), whole, unscaled, target);
    } else {
        window::convertTextArea(platform.text.cells(), blinkVisible, whole, unscaled, target);
    }
    // The mark is drawn after the area, since converting the whole area later would paint over it.
    if (platform.text.inputMark() && blinkVisible) {
        window::drawInputMark(
            {platform.text.row(), platform.text.column(), platform.text.foreground()}, unscaled,
            target);
    }
    Frame frame{};
    for (int y = 0; y < height; ++y) {
        // Picks one source row for each frame row. Graphics rows map to themselves; a source twice
        // as tall would give row 3 its row 6 and skip the odd rows. As y stays below height, the
        // result stays below sourceHeight.
        const int sourceRow = y * sourceHeight / height;
        for (int x = 0; x < width; ++x) {
            frame[static_cast<std::size_t>(y) * width + x] =
                colourNumberOf(pixels[static_cast<std::size_t>(sourceRow) * width + x]);
        }
    }
    return frame;
}

} // namespace desktop
