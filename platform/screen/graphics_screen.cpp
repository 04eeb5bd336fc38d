// The graphics screen's showing, clearing, pixels, lines and boxes, and the text cells
// that the text screen paints onto it. The ellipse and the fill have files of their own.
#include "platform/screen/graphics_screen.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/screen/font.h"
#include "platform/screen/graphics_numbers.h"
#include <algorithm>
#include <cstdlib>

namespace {
// The text grid follows from the cell size: 640 / 8 = 80 columns and 480 / 16 = 30 rows.
constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int cellColumns = GraphicsScreen::width / cellWidth;
constexpr int cellRows = GraphicsScreen::height / cellHeight;
constexpr int colourCount = 16;
constexpr std::uint8_t leftmostBit = 0x80;
} // namespace

void GraphicsScreen::show() {
    pixels_.fill(0);
    shown_ = true;
    changed();
}

// Needs no shown screen, unlike the drawing methods, and still counts as a change of the picture.
void GraphicsScreen::hide() {
    shown_ = false;
    pixels_.fill(0);
    changed();
}

void GraphicsScreen::clear() {
    requireShown();
    pixels_.fill(0);
    changed();
}

void GraphicsScreen::setPixel(float x, float y, float colour) {
    requireShown();
    // Every value is rounded before a pixel is written, so one that throws leaves the picture and
    // the generation as they were.
    const int px = roundToShort(x);
    const int py = roundToShort(y);
    plot(px, py, roundToColour(colour));
    changed();
}

void GraphicsScreen::drawLine(float x1, float y1, float x2, float y2, float colour) {
    requireShown();
    int x = roundToShort(x1);
    int y = roundToShort(y1);
    const int xEnd = roundToShort(x2);
    const int yEnd = roundToShort(y2);
    const std::uint8_t c = roundToColour(colour);
    // Bresenham's walk over the whole plane; each point is clipped on its own.
    const int dx = std::abs(xEnd - x);
    // Held negative, so that one error sum serves both axes. From (0, 0) to (4, 2), dx is 4, dy -2
    // and the error starts at 2; the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int dy = -std::abs(yEnd - y);
    const int stepX = x < xEnd ? 1 : -1;
    const int stepY = y < yEnd ? 1 : -1;
    int error = dx + dy;
    while (true) {
        plot(x, y, c);
        if (x == xEnd && y == yEnd) {
            break;
        }
        // Taken once, before either step changes the error: both tests must judge the same point,
        // and both pass for a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    changed();
}

void GraphicsScreen::fillBox(float x1, float y1, float x2, float y2, float colour) {
    requireShown();
    const int ax = roundToShort(x1);
    const int ay = roundToShort(y1);
    const int bx = roundToShort(x2);
    const int by = roundToShort(y2);
    const std::uint8_t c = roundToColour(colour);
    // Corners are sorted, then cut to the screen. A box from x -20 to -5 gives left 0 and right
    // -5, which the loop's left <= right test keeps from std::fill as a reversed range.
    const int left = std::max(std::min(ax, bx), 0);
    const int right = std::min(std::max(ax, bx), width - 1);
    const int top = std::max(std::min(ay, by), 0);
    const int bottom = std::min(std::max(ay, by), height - 1);
    for (int y = top; y <= bottom && left <= right; ++y) {
        std::fill(pixels_.begin() + y * width + left, pixels_.begin() + y * width + right + 1, c);
    }
    changed();
}

void GraphicsScreen::paintCell(int row, int column, std::uint8_t character,
                               std::uint8_t foreground) {
    requireShown();
    // The character needs no check: its 8 bits cover just the 256 glyphs.
    if (row < 1 || row > cellRows || column < 1 || column > cellColumns ||
        foreground >= colourCount) {
        throw PlatformError("no such text cell or colour on the graphics screen");
    }
    const Glyph& glyph = fontGlyphs[character];
    // Row 2, column 3 starts at pixel x 16, y 16.
    const int left = (column - 1) * cellWidth;
    const int top = (row - 1) * cellHeight;
    for (int line = 0; line < cellHeight; ++line) {
        std::uint8_t* out = &pixels_[(top + line) * width + left];
        for (int bit = 0; bit < cellWidth; ++bit) {
            const bool set = (glyph[line] & (leftmostBit >> bit)) != 0;
            out[bit] = set ? foreground : 0;
        }
    }
    changed();
}

void GraphicsScreen::scrollCellRows(int first, int last) {
    requireShown();
    if (first < 1 || last > cellRows || first > last) {
        throw PlatformError("no such text rows on the graphics screen");
    }
    const auto rowStart = [this](int cellRow) {
        return pixels_.begin() + (cellRow - 1) * cellHeight * width;
    };
    // The ranges overlap, which std::copy allows because the target starts before the source. For
    // rows 1 to 30, rows 2 to 30 land on 1 to 29, and rowStart(31) is the end of the pixels. With
    // first equal to last nothing is copied and the row is only blanked.
    std::copy(rowStart(first + 1), rowStart(last + 1), rowStart(first));
    std::fill(rowStart(last), rowStart(last + 1), std::uint8_t{0});
    changed();
}

void GraphicsScreen::requireShown() const {
    if (!shown_) {
        throw PlatformError("the graphics screen is not shown");
    }
}

void GraphicsScreen::changed() {
    // Counted before the host is told, so the new number already stands during that call.
    ++generation_;
    host::drawn();
}
