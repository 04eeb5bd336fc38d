// The frame conversion of both screens, a table lookup per pixel or per glyph line.
#include "platform/window/frame_conversion.h"
#include "platform/font.h"
#include "platform/palette.h"
#include <algorithm>

namespace window {

namespace {
constexpr std::uint32_t opaque = 0xFF000000u;
constexpr int colourMask = 15;
constexpr int shownBackgroundMask = 7;
constexpr int glyphLeftmostBit = 0x80;

constexpr std::array<std::uint32_t, 16> makeColourTable() {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = opaque | (std::uint32_t{palette[i].red} << 16) |
                   (std::uint32_t{palette[i].green} << 8) | std::uint32_t{palette[i].blue};
    }
    return table;
}
constexpr std::array<std::uint32_t, 16> colourTable = makeColourTable();

// For each 8-pixel glyph line, which pixels are set, as all-ones or all-zeros words.
using GlyphLineMasks = std::array<std::array<std::uint32_t, cellWidth>, 256>;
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
} // namespace

std::uint32_t colourPixel(int colourNumber) {
    return colourTable[colourNumber & colourMask];
}

void convertGraphicsFrame(const GraphicsScreen::Pixels& colourNumbers, const PixelTarget& out) {
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        const std::uint8_t* from = colourNumbers.data() + y * GraphicsScreen::width;
        std::uint32_t* to = out.pixels + y * out.pitch;
        for (int x = 0; x < GraphicsScreen::width; ++x) {
            to[x] = colourTable[from[x] & colourMask];
        }
    }
}

void CellBox::add(int row, int column) {
    if (empty()) {
        firstRow = lastRow = row;
        firstColumn = lastColumn = column;
        return;
    }
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
}

CellBox convertTextFrame(const TextScreen::Cells& cells, bool blinkVisible,
                         const PixelTarget& out) {
    CellBox blinking;
    for (int row = 0; row < TextScreen::textRows; ++row) {
        for (int column = 0; column < TextScreen::columns; ++column) {
            const TextCell& cell = cells[row * TextScreen::columns + column];
            if (cell.blink) {
                blinking.add(row + 1, column + 1);
            }
            const std::uint32_t foreground = colourTable[cell.foreground & colourMask];
            const std::uint32_t background = colourTable[cell.background & shownBackgroundMask];
            const bool hidden = cell.blink && !blinkVisible;
            const Glyph& glyph = fontGlyphs[cell.character];
            std::uint32_t* origin = out.pixels + row * cellHeight * out.pitch + column * cellWidth;
            for (int line = 0; line < cellHeight; ++line) {
                const auto& mask = glyphLineMasks[hidden ? 0 : glyph[line]];
                std::uint32_t* to = origin + line * out.pitch;
                for (int x = 0; x < cellWidth; ++x) {
                    to[x] = (foreground & mask[x]) | (background & ~mask[x]);
                }
            }
        }
    }
    return blinking;
}

void drawInputMark(const InputMark& mark, const PixelTarget& out) {
    const int left = (mark.column - 1) * cellWidth;
    const int top = (mark.row - 1) * cellHeight;
    if (mark.column < 1 || mark.row < 1 || left + cellWidth > out.width ||
        top + cellHeight > out.height) {
        return;
    }
    const std::uint32_t colour = colourPixel(mark.colour);
    for (int line = inputMarkTopLine; line < cellHeight; ++line) {
        std::uint32_t* to = out.pixels + (top + line) * out.pitch + left;
        for (int x = 0; x < cellWidth; ++x) {
            to[x] = colour;
        }
    }
}

} // namespace window
