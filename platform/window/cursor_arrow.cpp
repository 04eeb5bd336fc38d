// The arrow bitmap: 'X' outline, 'o' fill, blank transparent; the tip at the top left.
#include "platform/window/cursor_arrow.h"
#include <algorithm>
#include <array>
#include <string_view>

namespace window {

namespace {
// Every row must be as long as the first: arrowWidth is taken from that one alone, and arrowCursor
// reads each row up to it.
constexpr std::array<std::string_view, 18> arrowRows = {
    "X          ", //
    "XX         ", //
    "XoX        ", //
    "XooX       ", //
    "XoooX      ", //
    "XooooX     ", //
    "XoooooX    ", //
    "XooooooX   ", //
    "XoooooooX  ", //
    "XooooooooX ", //
    "XoooooXXXXX", //
    "XooXooX    ", //
    "XoXXooX    ", //
    "XX  XooX   ", //
    "    XooX   ", //
    "     XooX  ", //
    "     XooX  ", //
    "      XX   ", //
};
constexpr int arrowWidth = static_cast<int>(arrowRows[0].size());
constexpr int arrowHeight = static_cast<int>(arrowRows.size());

std::uint32_t pixelOf(char c) {
    switch (c) {
    case 'X':
        return cursorOutline;
    case 'o':
        return cursorFill;
    default:
        return 0;
    }
}
} // namespace

CursorImage arrowCursor(int scale) {
    // A scale of 0 would divide by zero in the loop below.
    scale = std::max(scale, 1);
    // The hot spot keeps its default (0, 0), since the tip stays in the top left corner at every
    // scale.
    CursorImage image;
    image.width = arrowWidth * scale;
    image.height = arrowHeight * scale;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Dividing by scale repeats each bitmap pixel as a block: at scale 3, image pixel (4,
            // 7) reads row 2, column 1, an 'o'.
            image.pixels[y * image.width + x] = pixelOf(arrowRows[y / scale][x / scale]);
        }
    }
    return image;
}

} // namespace window
