// The frame conversion: colour numbers through the palette, text cells through the font
// with blinking, and the input mark, into padded 32-bit images.
#include "platform/screen/font.h"
#include "platform/window/frame_conversion.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Its top byte is 0x12 where the palette pixels listed below have 0xFF, so it cannot be mistaken
// for one of them.
constexpr std::uint32_t untouched = 0x12345678u;
constexpr window::PictureRect wholeGrid{0, 0, GraphicsScreen::width, GraphicsScreen::height};
constexpr window::PictureRect wholeText{0, 0, window::textFrameWidth, window::textFrameHeight};
constexpr int padding = 37; // pixels past each row's end, which must stay untouched

// A 32-bit image with padded rows, filled with the untouched marker.
struct Image {
    // pitch has to be declared before pixels, which is sized from it. A 640 wide image gets a
    // pitch of 677.
    Image(int width, int height)
        : width(width), height(height), pitch(width + padding),
          pixels(static_cast<std::size_t>(pitch) * height, untouched) {}
    // As pitch and width differ, a conversion that stepped from row to row by width would put its
    // rows in the wrong place.
    window::PixelTarget target() { return {pixels.data(), pitch, width, height}; }
    // Takes x up to pitch - 1, so that the padding can be read too; nothing checks the range.
    std::uint32_t at(int x, int y) const { return pixels[y * pitch + x]; }
    bool paddingUntouched() const {
        for (int y = 0; y < height; ++y) {
            for (int x = width; x < pitch; ++x) {
                if (at(x, y) != untouched) {
                    return false;
                }
            }
        }
        return true;
    }
    int width;
    int height;
    int pitch;
    std::vector<std::uint32_t> pixels;
};

// The pixels are written out as numbers, so the palette itself is tested here. The later tests ask
// colourPixel for the expected value and would not notice a wrong entry.
TEST(FrameConversion, ColourNumbersBecomeThePalettesPixels) {
    struct Row {
        const char* name;
        int x;
        int y;
        std::uint8_t colour;
        std::uint32_t pixel;
    };
    const Row rows[] = {
        {"black at the top-left", 0, 0, 0, 0xFF000000u},
        {"white at the bottom-right", 639, 479, 15, 0xFFFFFFFFu},
        {"light green, the first prompt's colour", 100, 200, 10, 0xFF55FF55u},
        {"brown", 639, 0, 6, 0xFFAA5500u},
        {"blue", 0, 479, 1, 0xFF0000AAu},
        {"dark grey", 320, 240, 8, 0xFF555555u},
    };
    auto grid = std::make_unique<GraphicsScreen::Pixels>();
    grid->fill(0);
    for (const Row& row : rows) {
        (*grid)[row.y * GraphicsScreen::width + row.x] = row.colour;
    }
    Image image(GraphicsScreen::width, GraphicsScreen::height);
    // The empty scale leaves the picture at its own size, so grid and image share coordinates.
    window::convertGraphicsArea(*grid, wholeGrid, {}, image.target());
    for (const Row& row : rows) {
        EXPECT_EQ(image.at(row.x, row.y), row.pixel) << row.name;
    }
    EXPECT_EQ(image.at(321, 240), 0xFF000000u) << "a neighbour keeps colour 0";
    EXPECT_TRUE(image.paddingUntouched());
}

// Expects the cell at row and column (from 1) to show the glyph in the foreground
// colour on the background colour, or only the background when glyphShown is false.
void expectCell(const Image& image, int row, int column, std::uint8_t character, int foreground,
                int background, bool glyphShown, const char* name) {
    const Glyph& glyph = fontGlyphs[character];
    int glyphPixels = 0;
    for (int line = 0; line < window::cellHeight; ++line) {
        for (int x = 0; x < window::cellWidth; ++x) {
            // The highest bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01.
            const bool set = glyphShown && (glyph[line] & (0x80 >> x)) != 0;
            glyphPixels += set ? 1 : 0;
            const std::uint32_t expected = window::colourPixel(set ? foreground : background);
            // A failed ASSERT leaves just this helper; the caller goes on to its next cell.
            ASSERT_EQ(image.at((column - 1) * window::cellWidth + x,
                               (row - 1) * window::cellHeight + line),
                      expected)
                << name << ": line " << line << ", pixel " << x;
        }
    }
    // An empty glyph in the font would pass the loop above, so codes past the space must have some
    // ink.
    if (glyphShown && character > ' ') {
        EXPECT_GT(glyphPixels, 0) << name << ": the glyph has pixels";
    }
}

// Holds the first and last cells, a blinking cell beside a steady one, code 0 and a code above
// 127. Cells not put here keep their default value.
struct TextFixture {
    TextFixture() {
        put(1, 1, {'A', 14, 1, false});
        put(25, 80, {'X', 15, 4, false});
        put(12, 40, {'*', 12, 0, true});
        put(12, 41, {0, 10, 2, false});
        put(13, 1, {0xDB, 2, 7, false}); // full block
        put(3, 70, {'b', 3, 0, true});
    }
    // Row and column count from 1 and are not checked: (25, 80) becomes 24 * 80 + 79 = 1999, the
    // last cell.
    void put(int row, int column, TextCell cell) {
        cells[(row - 1) * TextScreen::columns + (column - 1)] = cell;
    }
    TextScreen::Cells cells{};
};

// Both phases draw the same cells. The two blinking ones pass blinkVisible as glyphShown, so with
// the blink off they must show bare background, while the steady ones look the same in both.
TEST(FrameConversion, TextCellsShowTheirGlyphsAndBlinkByPhase) {
    TextFixture fixture;
    for (const bool blinkVisible : {true, false}) {
        Image image(window::textFrameWidth, window::textFrameHeight);
        window::convertTextArea(fixture.cells, blinkVisible, wholeText, {}, image.target());
        const char* phase = blinkVisible ? "blink on" : "blink off";
        SCOPED_TRACE(phase);
        expectCell(image, 1, 1, 'A', 14, 1, true, "yellow A on blue");
        expectCell(image, 25, 80, 'X', 15, 4, true, "white X on red, last cell");
        expectCell(image, 12, 40, '*', 12, 0, blinkVisible, "blinking light red star");
        expectCell(image, 3, 70, 'b', 3, 0, blinkVisible, "blinking cyan b");
        expectCell(image, 12, 41, 0, 10, 2, false, "code 0 is blank");
        expectCell(image, 13, 1, 0xDB, 2, 7, true, "green full block on grey");
        expectCell(image, 2, 2, ' ', 7, 0, true, "a blank cell");
        EXPECT_TRUE(image.paddingUntouched());
    }
}

// Nothing is drawn before the mark, so the pixels outside it must keep the marker value, and a
// mark off the screen must leave the image as it was.
TEST(FrameConversion, InputMarkUnderlinesTheCursorCellOnly) {
    struct Row {
        const char* name;
        // Sets how many rows exist: 400 / 16 = 25 on the text screen, 480 / 16 = 30 on the
        // graphics screen.
        int height;
        window::InputMark mark;
        bool drawn;
    };
    const Row rows[] = {
        {"text screen, row 3 column 5", window::textFrameHeight, {3, 5, 10}, true},
        {"text screen, last cell", window::textFrameHeight, {25, 80, 15}, true},
        {"graphics screen, row 30", GraphicsScreen::height, {30, 1, 14}, true},
        {"row 26 is off the text screen", window::textFrameHeight, {26, 1, 14}, false},
        {"column 81 is off the screen", window::textFrameHeight, {1, 81, 14}, false},
        {"row 0 is off the screen", window::textFrameHeight, {0, 1, 14}, false},
    };
    for (const Row& row : rows) {
        Image image(window::textFrameWidth, row.height);
        window::drawInputMark(row.mark, {}, image.target());
        int marked = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // For a place off the screen no pixel matches: row 0 asks for y / 16 = -1, and
                // column 81 for x / 8 = 80 while x stops at 639.
                const bool inCell = x / window::cellWidth == row.mark.column - 1 &&
                                    y / window::cellHeight == row.mark.row - 1 &&
                                    y % window::cellHeight >= window::inputMarkTopLine;
                const std::uint32_t expected =
                    inCell ? window::colourPixel(row.mark.colour) : untouched;
                marked += inCell ? 1 : 0;
                ASSERT_EQ(image.at(x, y), expected) << row.name << " at " << x << ", " << y;
            }
        }
        // Checks the table against the screen's size: marked counts pixels by place, so it is zero
        // just where the mark lies off the screen.
        EXPECT_EQ(marked > 0, row.drawn) << row.name;
        // Column 81 would start at x = 640, the first padding pixel, so a mark drawn there shows
        // up here.
        EXPECT_TRUE(image.paddingUntouched()) << row.name;
    }
}

} // namespace
