// Text on the graphics screen: 80 x 30 cells painted into the pixels on black boxes,
// scrolling of rows 1 to 29, foreground colours only, and the switch back to text.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Prints through the text screen while the platform is in graphics mode and checks the result in
// the pixels. The fixture enters graphics mode before each test; text goes in through text and is
// read back through graphics, either as characters matched against the font or as the set of
// colours in a cell. The last test switches back to text mode and reads the character cells
// instead.
constexpr std::uint8_t sky = 9;

class GraphicsTextTest : public ::testing::Test {
protected:
    GraphicsTextTest() { platform.display.enterGraphicsMode(); }

    Platform platform;
    // Declared after platform, which it takes by reference; both exist before the constructor's
    // body switches the mode.
    ScriptedHost host{platform};
    TextScreen& text = platform.text;
    GraphicsScreen& graphics = platform.graphics;

    // The colours found in the cell's pixels.
    std::set<int> coloursOfCell(int row, int column) const {
        std::set<int> colours;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                colours.insert(graphics.pixel((column - 1) * 8 + x, (row - 1) * 16 + y));
            }
        }
        return colours;
    }
};

TEST_F(GraphicsTextTest, TextOverTheSkyStandsOnBlackCells) {
    graphics.fillBox(0, 0, 639, 479, sky);
    EXPECT_EQ(text.foreground(), 15);
    text.locate(2, 1);
    text.print("Hits :");
    text.printNumberLine(3);
    // The sky after the text reads as no character at all.
    EXPECT_EQ(graphicsTextRow(graphics, 2).substr(0, 10), "Hits : 3 ?");
    // "Hits :" takes six columns and the number " 3 " three more. The blanks at 5, 7 and 9 must be
    // black too, so a blank also paints its box over the sky.
    for (int column = 1; column <= 9; ++column) {
        const std::set<int> expected = column == 5 || column == 7 || column == 9
                                           ? std::set<int>{0}      // a blank cell
                                           : std::set<int>{0, 15}; // a letter
        EXPECT_EQ(coloursOfCell(2, column), expected) << "column " << column;
    }
    EXPECT_EQ(coloursOfCell(2, 10), std::set<int>{sky});
    EXPECT_EQ(coloursOfCell(1, 1), std::set<int>{sky});
    EXPECT_EQ(text.row(), 3);
    EXPECT_EQ(text.column(), 1);
}

TEST_F(GraphicsTextTest, TheForegroundPaintsTheGlyph) {
    text.setColour(4);
    text.print("A");
    EXPECT_EQ(coloursOfCell(1, 1), (std::set<int>{0, 4}));
}

TEST_F(GraphicsTextTest, LineEndsScrollRowsOneTo29AndLeaveRow30) {
    for (int row = 1; row <= TextScreen::graphicsRows; ++row) {
        // Rows are reached with locate, because line ends at the bottom would scroll the labels
        // away.
        text.locate(row, 1);
        text.print("row " + std::to_string(row));
    }
    text.locate(29, 1);
    text.printLine("");
    EXPECT_EQ(graphicsTextRow(graphics, 1), "row 2");
    EXPECT_EQ(graphicsTextRow(graphics, 28), "row 29");
    EXPECT_EQ(graphicsTextRow(graphics, 29), "");
    EXPECT_EQ(graphicsTextRow(graphics, 30), "row 30");
    EXPECT_EQ(text.row(), 29);

    text.locate(30, 75);
    // A line end on row 30 scrolls rows 1 to 29 as well and puts the cursor on row 29. The x stays
    // at column 75, after the six characters of the label and 68 blanks.
    text.printLine("x");
    EXPECT_EQ(graphicsTextRow(graphics, 1), "row 3");
    EXPECT_EQ(text.row(), 29);
    EXPECT_EQ(graphicsTextRow(graphics, 30), "row 30" + std::string(68, ' ') + "x");
}

TEST_F(GraphicsTextTest, OnlyAForegroundMayBeSet) {
    text.setColour(12);
    const struct {
        const char* name;
        void (*call)(TextScreen&);
    } cases[] = {
        {"blinking foreground 16", [](TextScreen& t) { t.setColour(16); }},
        {"foreground -1", [](TextScreen& t) { t.setColour(-1); }},
        {"any background", [](TextScreen& t) { t.setColour(7, 0); }},
        {"row 31", [](TextScreen& t) { t.locate(31, 1); }},
    };
    // The calls share one screen, so each refused call must leave the colour and cursor as they
    // were for the next one.
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(text), PlatformError) << c.name;
        EXPECT_EQ(text.foreground(), 12) << c.name;
        EXPECT_EQ(text.row(), 1) << c.name;
    }
    EXPECT_NO_THROW(text.locate(30, 80));
}

TEST_F(GraphicsTextTest, ClearingClearsThePicture) {
    graphics.fillBox(0, 0, 639, 479, sky);
    text.locate(20, 20);
    text.clearScreen();
    // The whole picture goes, row 30 included, although scrolling leaves that row alone.
    for (const std::uint8_t c : graphics.pixels()) {
        ASSERT_EQ(c, 0);
    }
    EXPECT_EQ(text.row(), 1);
    EXPECT_EQ(text.column(), 1);
}

TEST_F(GraphicsTextTest, TheTextScreenComesBackClearedInGreyOnBlack) {
    text.setColour(10);
    text.locate(5, 5);
    platform.display.enterTextMode();
    EXPECT_EQ(text.rowCount(), TextScreen::textRows);
    EXPECT_EQ(text.foreground(), 7);
    EXPECT_EQ(text.background(), 0);
    EXPECT_EQ(text.row(), 1);
    EXPECT_EQ(text.column(), 1);
    text.setTextGrid80x25();
    text.locate(25, 1);
    text.print("bottom");
    text.setTextGrid80x25(); // neither clears nor moves the cursor
    EXPECT_EQ(textRow(text, 25), "bottom");
    // The six letters from column 1 leave the cursor at column 7.
    EXPECT_EQ(text.column(), 7);
}

} // namespace
