// The frame conversion of both screens, a table lookup per pixel or per glyph line:
// each row of the area is made once, widened, then copied down for the enlargement.
#include "platform/window/frame_conversion.h"
#include "platform/screen/font.h"
#include "platform/screen/palette.h"
#include <algorithm>
#include <cstring>

namespace window {

namespace {
constexpr std::uint32_t opaque = 0xFF000000u;
constexpr int glyphLeftmostBit = 0x80;

constexpr std::array<std::uint32_t, 16> makeColourTable() {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Each component is widened to 32 bits, then shifted to its place in 0xAARRGGBB.
        table[i] = opaque | (std::uint32_t{palette[i].red} << 16) |
                   (std::uint32_t{palette[i].green} << 8) | std::uint32_t{palette[i].blue};
    }
    return table;
}
constexpr std::array<std::uint32_t, 16> colourTable = makeColourTable();

// For each 8-pixel glyph line, which pixels are set, as all-ones or all-zeros words.
using GlyphLineMasks = std::array<std::array<std::uint32_t, cellWidth>, 256>;
// Indexed by the glyph byte, then by the pixel from the left: for 0x81 only pixels 0 and 7 are all
// ones.
constexpr GlyphLineMasks makeGlyphLineMasks() {
    GlyphLineMasks masks{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int x = 0; x < cellWidth; ++x) {
            masks[bits][x] = (bits & (glyphLeftmostBit >> x)) != 0 ? 0xFFFFFFFFu : 0u;
        }
    }
    return masks;
}
constexpr GlyphLineMasks glyphLineMasks = makeGlyphLineMasks();

// Wide enough for a row of either screen before enlargement, as the text image is 640 pixels wide
// too.
constexpr int widestRow = GraphicsScreen::width;
using Row = std::array<std::uint32_t, widestRow>;

// Takes a point of the whole enlarged image, not of the target: with left 100 and top 50, point
// (103, 52) is pixels[2 * pitch + 3]. Nothing is clipped here, so the point must lie in the
// target.
std::uint32_t* pixelAt(const PixelTarget& out, int x, int y) {
    return out.pixels + static_cast<std::ptrdiff_t>(y - out.top) * out.pitch + (x - out.left);
}

// Puts count unenlarged pixels that start at base point (x, y) into the target, each as
// a block of scale.x by scale.y.
void putRow(const PixelTarget& out, WholeScale scale, int x, int y, const std::uint32_t* row,
            int count) {
    // Only here do base coordinates become enlarged ones; callers pass x, y and count unscaled.
    std::uint32_t* first = pixelAt(out, x * scale.x, y * scale.y);
    if (scale.x == 1) {
        std::memcpy(first, row, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    } else if (scale.x == 2) {
        for (int i = 0; i < count; ++i) {
            first[2 * i] = row[i];
            first[2 * i + 1] = row[i];
        }
    } else {
        for (int i = 0; i < count; ++i) {
            std::fill_n(first + static_cast<std::ptrdiff_t>(i) * scale.x, scale.x, row[i]);
        }
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * scale.x * sizeof(std::uint32_t);
    for (int copy = 1; copy < scale.y; ++copy) {
        // The first row is already widened, so the others are plain copies of it. Only the bytes
        // just written are copied, which leaves row padding and neighbouring pixels alone.
        std::memcpy(first + copy * out.pitch, first, bytes);
    }
}
} // namespace

std::uint32_t colourPixel(int colourNumber) {
    // The mask keeps the index within the 16 entries for any number given: 23 gives colour 7.
    return colourTable[colourNumber & colourMask];
}

void convertGraphicsArea(const GraphicsScreen::Pixels& colourNumbers, const PictureRect& area,
                         WholeScale scale, const PixelTarget& out) {
    // Left uninitialised: each pass fills the first area.width entries, and putRow reads no more
    // than those.
    Row row;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint8_t* from = colourNumbers.data() + y * GraphicsScreen::width + area.x;
        for (int x = 0; x < area.width; ++x) {
            row[x] = colourTable[from[x] & colourMask];
        }
        putRow(out, scale, area.x, y, row.data(), area.width);
    }
}

void convertTextArea(const TextScreen::Cells& cells, bool blinkVisible, const PictureRect& area,
                     WholeScale scale, const PixelTarget& out) {
    const int firstColumn = area.x / cellWidth;
    // The column of the last pixel inside the area, hence the - 1: x 8 and width 8 end at pixel
    // 15, column 1, where 16 / 8 would take in column 2 as well.
    const int lastColumn = (area.x + area.width - 1) / cellWidth;
    const int firstRow = area.y / cellHeight;
    const int lastRow = (area.y + area.height - 1) / cellHeight;
    // Whole cells are written across, even where the area begins or ends inside one: x 4 and width
    // 8 write pixels 0 to 15. Vertically the area is kept to exactly.
    const int count = (lastColumn - firstColumn + 1) * cellWidth;
    Row pixels;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Only the lines of the row that lie in the area.
        const int firstLine = std::max(0, area.y - row * cellHeight);
        const int endLine = std::min(cellHeight, area.y + area.height - row * cellHeight);
        for (int line = firstLine; line < endLine; ++line) {
            std::uint32_t* to = pixels.data();
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const ShownCellLine shown =
                    shownCellLine(cells[row * TextScreen::columns + column], blinkVisible, line);
                // shownCellLine has already masked both colours, so they can index the table
                // directly.
                const std::uint32_t foreground = colourTable[shown.foreground];
                const std::uint32_t background = colourTable[shown.background];
                const auto& mask = glyphLineMasks[shown.set];
                for (int x = 0; x < cellWidth; ++x) {
                    // Each mask word is all ones or all zeros, so exactly one of the two colours
                    // comes through, without a branch per pixel.
                    to[x] = (foreground & mask[x]) | (background & ~mask[x]);
                }
                to += cellWidth;
            }
            putRow(out, scale, firstColumn * cellWidth, row * cellHeight + line, pixels.data(),
                   count);
        }
    }
}

void drawInputMark(const InputMark& mark, WholeScale scale, const PixelTarget& out) {
    // Rows and columns count from 1. A mark too far right or down needs no test of its own, as the
    // clipping below leaves nothing of it.
    if (mark.column < 1 || mark.row < 1) {
        return;
    }
    // The mark's enlarged lines, clipped to the part of the image the target holds.
    const int markLeft = (mark.column - 1) * cellWidth * scale.x;
    // In enlarged image coordinates, as are out.left and out.top: in row 1 at scale.y 2 the mark
    // covers rows 28 to 31.
    const int markTop = ((mark.row - 1) * cellHeight + inputMarkTopLine) * scale.y;
    const int markRight = mark.column * cellWidth * scale.x;
    const int markBottom = mark.row * cellHeight * scale.y;
    const int left = std::max(markLeft, out.left);
    const int top = std::max(markTop, out.top);
    const int right = std::min(markRight, out.left + out.width);
    const int bottom = std::min(markBottom, out.top + out.height);
    const std::uint32_t colour = colourPixel(mark.colour);
    for (int y = top; y < bottom; ++y) {
        // Off the target sideways, left is not below right; the test keeps pixelAt from being
        // asked for a point outside the target.
        if (left < right) {
            std::fill_n(pixelAt(out, left, y), right - left, colour);
        }
    }
}

} // namespace window
