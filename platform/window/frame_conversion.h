// Turns what the game drew into the 32-bit pixels a window shows: the graphics grid's
// colour numbers through the palette, the text screen's cells through the font, and
// the input mark under the cursor, which exists only in the shown image. Any part can
// be enlarged on the way by whole multiples, each pixel becoming a sharp block.
#pragma once
#include "platform/screen/font.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include "platform/window/letterbox.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace window {

inline constexpr int cellWidth = 8;
inline constexpr int cellHeight = 16;
inline constexpr int textFrameWidth = TextScreen::columns * cellWidth;    // 640
inline constexpr int textFrameHeight = TextScreen::textRows * cellHeight; // 400
// The bits of a colour number that choose among the 16 colours, and those of a cell's
// background that show (backgrounds 8 to 15 show as 0 to 7).
inline constexpr int colourMask = 15;
inline constexpr int shownBackgroundMask = 7;

// A 32-bit image in memory, each pixel 0xAARRGGBB; pitch counts pixels from one row to
// the next (a texture's rows may be padded). The memory may hold only a part of a larger
// image: pixels[0] is the image's point (left, top), and width x height pixels from
// there are present.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The 16 colours as opaque 32-bit pixels.
std::uint32_t colourPixel(int colourNumber);

// An area of the grid (in grid pixels, within it), each pixel enlarged to scale.x by
// scale.y target pixels; the target must hold the enlarged area.
void convertGraphicsArea(const GraphicsScreen::Pixels& colourNumbers, const PictureRect& area,
                         WholeScale scale, const PixelTarget& out);

// One line of a cell as it shows: the set pixels of its glyph line (the leftmost pixel in
// the top bit of the byte) in the foreground colour, the others in the background colour.
struct ShownCellLine {
    int set = 0;
    int foreground = 0;
    int background = 0;
};
// A blinking cell shows no set pixels while blinkVisible is false.
inline ShownCellLine shownCellLine(const TextCell& cell, bool blinkVisible, int line) {
    const bool hidden = cell.blink && !blinkVisible;
    return {hidden ? 0 : fontGlyphs[cell.character][line], cell.foreground & colourMask,
            cell.background & shownBackgroundMask};
}

// Whether two cell lines show the same eight pixels (a blank line in any foreground shows
// as its background, a full one as its foreground).
inline bool sameLook(const ShownCellLine& a, const ShownCellLine& b) {
    // Where the pixels given are in both lines, the colours they show there are one.
    const auto agree = [](int pixels, int colourA, int colourB) {
        return (pixels & 0xFF) == 0 || colourA == colourB;
    };
    return agree(a.set & b.set, a.foreground, b.foreground) &&
           agree(a.set & ~b.set, a.foreground, b.background) &&
           agree(~a.set & b.set, a.background, b.foreground) &&
           agree(~a.set & ~b.set, a.background, b.background);
}

// The lines of the cells that an area of the 640 x 400 image of the 80 x 25 cells touches
// (in image pixels, within it), enlarged to scale: each glyph in its foreground colour on
// its background colour; a blinking cell shows only its background while blinkVisible is
// false. The target must hold those cells' whole width enlarged, over the area's lines.
void convertTextArea(const TextScreen::Cells& cells, bool blinkVisible, const PictureRect& area,
                     WholeScale scale, const PixelTarget& out);

// The cursor mark of prompted input: an underline across the bottom of the cell at row
// and column (from 1) of 8 x 16 cells, in the colour given. Cells off the target are
// left alone.
struct InputMark {
    int row = 1;
    int column = 1;
    int colour = 7;
};
inline constexpr int inputMarkTopLine = 14; // the mark covers lines 14 and 15 of the cell
// The mark is enlarged to scale, and drawn only where it falls in the part the target
// holds.
void drawInputMark(const InputMark& mark, WholeScale scale, const PixelTarget& out);

} // namespace window
