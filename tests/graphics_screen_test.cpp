// The graphics screen's modes, errors, rounding, lines, boxes and text cells.
#include "platform/errors.h"
#include "platform/screen/font.h"
#include "tests/graphics_test_support.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks how the graphics screen is entered, left and cleared, which arguments it refuses, and
// what its drawing calls paint. The mode tests work on a whole Platform, because switching modes
// changes the picture and the text grid together, and drawing throws until graphics mode has been
// entered. The later tests draw on a Canvas directly, mostly with a new one for each row of a case
// table, so no case sees another's pixels. Results are read back pixel by pixel, by counting a
// colour, or by comparing whole pictures.
TEST(GraphicsModes, EnteringFromTheTextScreenClearsAndSetsTheTextGrid) {
    Platform p;
    p.display.enterGraphicsMode();
    // Leaves a coloured pixel behind, so that the count of colour 0 after the second entry shows
    // that entering clears the old picture.
    p.graphics.setPixel(10, 10, 4);
    p.display.enterTextMode();
    EXPECT_FALSE(p.graphics.shown());
    EXPECT_EQ(p.text.rowCount(), TextScreen::textRows);

    p.display.enterGraphicsMode();
    EXPECT_TRUE(p.graphics.shown());
    EXPECT_EQ(countColour(p.graphics, 0), GraphicsScreen::width * GraphicsScreen::height);
    EXPECT_EQ(p.text.rowCount(), TextScreen::graphicsRows);
    EXPECT_EQ(p.text.foreground(), 15);
    EXPECT_EQ(p.text.row(), 1);
    EXPECT_EQ(p.text.column(), 1);
}

TEST(GraphicsModes, EnteringTwiceLeavesThePictureAndTheTextColour) {
    Platform p;
    p.display.enterGraphicsMode();
    p.graphics.fillBox(100, 100, 200, 150, 12);
    // Differs from the 15 that an entry from the text screen sets, so a second entry that reset
    // the colour would show up. The box does the same for the picture.
    p.text.setColour(3);
    const auto before = p.graphics.pixels();
    p.display.enterGraphicsMode();
    EXPECT_TRUE(p.graphics.pixels() == before);
    EXPECT_EQ(p.text.foreground(), 3);
}

TEST(GraphicsModes, ADisplayWithoutTheModeFailsToEnterIt) {
    Platform p;
    ScriptedHost host(p);
    // Has to be set before the attempt to enter. The failed entry must also leave the graphics
    // screen hidden, not half switched.
    host.graphicsModeAvailable = false;
    EXPECT_THROW(p.display.enterGraphicsMode(), PlatformError);
    EXPECT_FALSE(p.graphics.shown());
}

TEST(GraphicsModes, ClearBlanksThePictureAndSendsTheCursorHome) {
    Platform p;
    p.display.enterGraphicsMode();
    p.graphics.fillBox(0, 0, 639, 479, 9);
    // Moves the cursor away from 1,1 first; otherwise the two cursor checks would pass even if the
    // clear left it alone.
    p.text.locate(7, 12);
    p.display.clear();
    EXPECT_EQ(countColour(p.graphics, 0), GraphicsScreen::width * GraphicsScreen::height);
    EXPECT_EQ(p.text.row(), 1);
    EXPECT_EQ(p.text.column(), 1);
}

TEST(GraphicsModes, AClearOnTheTextScreenFailsAndLeavesTheCursor) {
    Platform p;
    // A successful clear homes the cursor, so finding it still at 7,12 shows that the refusal
    // comes before any cursor move.
    p.text.locate(7, 12);
    EXPECT_THROW(p.display.clear(), PlatformError);
    EXPECT_EQ(p.text.row(), 7);
    EXPECT_EQ(p.text.column(), 12);
}

// Every drawing operation, by name, with small valid arguments.
const std::vector<std::pair<std::string, std::function<void(GraphicsScreen&)>>>&
drawingOperations() {
    // Built on the first call and kept for the whole run, so callers may hold the returned
    // reference. The arguments are in range, which means a throw in the tests that share this list
    // comes from the mode and not from a bad value. A new drawing operation needs an entry here to
    // be covered by both tests.
    static const std::vector<std::pair<std::string, std::function<void(GraphicsScreen&)>>>
        operations = {
            {"clear", [](GraphicsScreen& g) { g.clear(); }},
            {"setPixel", [](GraphicsScreen& g) { g.setPixel(1, 1, 3); }},
            {"drawLine", [](GraphicsScreen& g) { g.drawLine(5, 5, 5, 20, 3); }},
            {"fillBox", [](GraphicsScreen& g) { g.fillBox(5, 5, 9, 9, 3); }},
            {"drawEllipse", [](GraphicsScreen& g) { g.drawEllipse(50, 50, 10, 3); }},
            {"floodFill", [](GraphicsScreen& g) { g.floodFill(50, 50, 3, 3); }},
            {"paintCell", [](GraphicsScreen& g) { g.paintCell(1, 1, 'A', 15); }},
            {"scrollCellRows", [](GraphicsScreen& g) { g.scrollCellRows(1, 29); }},
        };
    return operations;
}

TEST(GraphicsModes, EveryDrawingOperationMovesTheGeneration) {
    Platform p;
    p.display.enterGraphicsMode();
    const auto& operations = drawingOperations();
    for (const auto& [name, operation] : operations) {
        // Read again before each call, because the operations share one screen and the counter
        // keeps rising. The first operation clears a picture that is already blank and must still
        // raise it, so an unchanged picture is no reason to skip the step.
        const std::uint64_t before = p.graphics.generation();
        operation(p.graphics);
        EXPECT_GT(p.graphics.generation(), before) << name;
    }
}

TEST(GraphicsErrors, DrawingWhileTheTextScreenIsShownFails) {
    const auto& operations = drawingOperations();
    for (const auto& [name, operation] : operations) {
        // A new Platform for each operation, since the first check needs a screen that has not yet
        // been in graphics mode and the second check then enters and leaves it.
        Platform p;
        EXPECT_THROW(operation(p.graphics), PlatformError) << name << " before any graphics";
        p.display.enterGraphicsMode();
        p.display.enterTextMode();
        EXPECT_THROW(operation(p.graphics), PlatformError) << name << " after enterTextMode";
    }
}

TEST(GraphicsErrors, ValuesThatDoNotFitOrMakeNoSenseFail) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::string name;
        std::function<void(GraphicsScreen&)> draw;
        bool fails;
    };
    // Values are rounded first and checked afterwards, with halves going to the even neighbour:
    // 32767.5 becomes 32768 and fails, while -32768.5 becomes -32768 and fits. A radius of -0.5
    // passes the same way as 0, but the aspect is not rounded, so -0.5 fails there. Fitting the
    // range is separate from being on the screen: x 32767 is accepted though it lies far to the
    // right of it.
    const std::vector<Case> cases = {
        {"x 32767 fits", [](GraphicsScreen& g) { g.setPixel(32767, 0, 1); }, false},
        {"x 32767.5 rounds to 32768", [](GraphicsScreen& g) { g.setPixel(32767.5f, 0, 1); }, true},
        {"x -32768 fits", [](GraphicsScreen& g) { g.setPixel(-32768, 0, 1); }, false},
        {"x -32768.5 rounds to -32768", [](GraphicsScreen& g) { g.setPixel(-32768.5f, 0, 1); },
         false},
        {"y -32769", [](GraphicsScreen& g) { g.setPixel(0, -32769, 1); }, true},
        {"line end 1e9", [](GraphicsScreen& g) { g.drawLine(0, 0, 1e9f, 0, 1); }, true},
        {"box corner NaN", [nan](GraphicsScreen& g) { g.fillBox(0, 0, 5, nan, 1); }, true},
        {"fill start infinity", [infinity](GraphicsScreen& g) { g.floodFill(infinity, 0, 1, 2); },
         true},
        {"radius -1", [](GraphicsScreen& g) { g.drawEllipse(50, 50, -1, 1); }, true},
        {"radius -0.5 rounds to 0", [](GraphicsScreen& g) { g.drawEllipse(50, 50, -0.5f, 1); },
         false},
        {"radius 40000", [](GraphicsScreen& g) { g.drawEllipse(50, 50, 40000, 1); }, true},
        {"aspect -0.5", [](GraphicsScreen& g) { g.drawEllipse(50, 50, 10, 1, -0.5f); }, true},
        {"aspect NaN", [nan](GraphicsScreen& g) { g.drawEllipse(50, 50, 10, 1, nan); }, true},
        {"aspect 0 is a flat line", [](GraphicsScreen& g) { g.drawEllipse(50, 50, 10, 1, 0.0f); },
         false},
        {"colour 16", [](GraphicsScreen& g) { g.setPixel(0, 0, 16); }, true},
        {"colour -1", [](GraphicsScreen& g) { g.fillBox(0, 0, 1, 1, -1); }, true},
        {"colour 15.5 rounds to 16", [](GraphicsScreen& g) { g.setPixel(0, 0, 15.5f); }, true},
        {"colour 14.5 rounds to 14", [](GraphicsScreen& g) { g.setPixel(0, 0, 14.5f); }, false},
        {"colour -0.5 rounds to 0", [](GraphicsScreen& g) { g.setPixel(0, 0, -0.5f); }, false},
        {"border colour 20", [](GraphicsScreen& g) { g.floodFill(5, 5, 1, 20); }, true},
        {"cell row 31", [](GraphicsScreen& g) { g.paintCell(31, 1, 'A', 15); }, true},
        {"cell column 0", [](GraphicsScreen& g) { g.paintCell(1, 0, 'A', 15); }, true},
        {"cell colour 16", [](GraphicsScreen& g) { g.paintCell(1, 1, 'A', 16); }, true},
        {"scroll rows 2..1", [](GraphicsScreen& g) { g.scrollCellRows(2, 1); }, true},
        {"scroll rows 1..31", [](GraphicsScreen& g) { g.scrollCellRows(1, 31); }, true},
    };
    for (const Case& c : cases) {
        Canvas run;
        const auto before = run.graphics.pixels();
        if (c.fails) {
            EXPECT_THROW(c.draw(run.graphics), PlatformError) << c.name;
            // Arguments must be checked before the first pixel is written, so that a caller who
            // catches the error still has the old picture.
            EXPECT_TRUE(run.graphics.pixels() == before) << c.name << ": a failed call drew";
        } else {
            EXPECT_NO_THROW(c.draw(run.graphics)) << c.name;
        }
    }
}

TEST(GraphicsRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int pixel;
    };
    const Case cases[] = {{8.5f, 8}, {9.5f, 10}, {8.49f, 8},  {8.51f, 9},   {0.5f, 0},
                          {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {100.4f, 100}};
    for (const Case& c : cases) {
        Canvas run;
        // The shift by 20 brings negative values onto the screen, -1.5 to 18.5 and so to pixel 18.
        // It has to be even to keep the rounding direction: shifted by 21, 8.5 would become 29.5
        // and go up to 30 instead of 29.
        run.graphics.setPixel(c.value + 20, c.value + 20, 5);
        run.graphics.drawEllipse(200, c.value + 20, 0, 6); // radius 0: the centre only
        EXPECT_EQ(run.graphics.pixel(c.pixel + 20, c.pixel + 20), 5) << "setPixel at " << c.value;
        EXPECT_EQ(run.graphics.pixel(200, c.pixel + 20), 6) << "ellipse centre at " << c.value;
        // The two drawings sit in different columns, at most 120 against 200, so exactly two
        // pixels show that neither call painted a neighbour as well.
        EXPECT_EQ(countColour(run.graphics, 5) + countColour(run.graphics, 6), 2) << c.value;
    }
    Canvas run;
    run.graphics.setPixel(0, 0, 4.5f); // colours round the same way
    run.graphics.setPixel(1, 0, 5.5f);
    EXPECT_EQ(run.graphics.pixel(0, 0), 4);
    EXPECT_EQ(run.graphics.pixel(1, 0), 6);
}

TEST(GraphicsBoxes, CornersInAnyOrderGiveTheSameBoxClippedToTheScreen) {
    struct Case {
        std::string name;
        float x1, y1, x2, y2;
        int left, top, right, bottom; // what is painted; left > right when nothing is
    };
    // Both corners belong to the box. The ground reaches one past the last column and row, so 640
    // and 480 are cut to 639 and 479. For a box wholly outside, left 1 and right 0 make the test
    // below false at each pixel, so a single painted one counts as wrong.
    const std::vector<Case> cases = {
        {"top left to bottom right", 10, 20, 30, 25, 10, 20, 30, 25},
        {"bottom right to top left", 30, 25, 10, 20, 10, 20, 30, 25},
        {"top right to bottom left", 30, 20, 10, 25, 10, 20, 30, 25},
        {"bottom left to top right", 10, 25, 30, 20, 10, 20, 30, 25},
        {"one pixel", 7, 7, 7, 7, 7, 7, 7, 7},
        {"the ground", 1, 300, 640, 480, 1, 300, 639, 479},
        {"past every edge", -50, -50, 9000, 9000, 0, 0, 639, 479},
        {"wholly left", -20, 10, -1, 20, 1, 0, 0, 0},
        {"wholly below", 10, 480, 20, 600, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas run;
        run.graphics.fillBox(c.x1, c.y1, c.x2, c.y2, 12);
        int wrong = 0;
        for (int y = 0; y < GraphicsScreen::height; ++y) {
            for (int x = 0; x < GraphicsScreen::width; ++x) {
                const bool in = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                // Counts errors both ways, a missing pixel inside and a stray one outside, and
                // reports one total per case instead of a message for each of the 307200 pixels.
                wrong += (run.graphics.pixel(x, y) == 12) != in ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(GraphicsLines, VerticalLinesHoldEveryPixelBetweenTheEnds) {
    Canvas run;
    run.graphics.drawLine(100, 50, 100, 65, 4);   // downwards, 16 pixels
    run.graphics.drawLine(200, 65, 200, 50, 4);   // upwards
    run.graphics.drawLine(639, 470, 639, 500, 4); // runs off the bottom
    for (int y = 50; y <= 65; ++y) {
        EXPECT_EQ(run.graphics.pixel(100, y), 4) << "down, row " << y;
        EXPECT_EQ(run.graphics.pixel(200, y), 4) << "up, row " << y;
    }
    // Both ends are included, so rows 50 to 65 give 16 pixels per line. The third line keeps rows
    // 470 to 479, 10 pixels, and the total would expose strays elsewhere.
    EXPECT_EQ(countColour(run.graphics, 4), 16 + 16 + 10);
}

TEST(GraphicsLines, SlantedLinesJoinBothEndsWithoutGaps) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Covers shallow and steep slopes, a line and its reverse, lines running left and upwards, and
    // a line whose ends coincide.
    const Case cases[] = {{10, 10, 40, 20}, {40, 20, 10, 10}, {10, 10, 20, 40},
                          {50, 50, 20, 60}, {5, 5, 5, 5},     {0, 100, 30, 70}};
    for (const Case& c : cases) {
        Canvas run;
        run.graphics.drawLine(c.x1, c.y1, c.x2, c.y2, 2);
        const std::string name = std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " +
                                 std::to_string(c.x2) + "," + std::to_string(c.y2);
        EXPECT_EQ(run.graphics.pixel(c.x1, c.y1), 2) << name;
        EXPECT_EQ(run.graphics.pixel(c.x2, c.y2), 2) << name;
        // One pixel per step along the longer axis: no gaps, no doubled pixels.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        // From 10,10 to 40,20 the longer axis takes 30 steps, so 31 pixels. Equal ends take 0
        // steps and still leave 1 pixel.
        EXPECT_EQ(countColour(run.graphics, 2), steps + 1) << name;
    }
}

TEST(GraphicsTextCells, ACellShowsItsGlyphOverColourZero) {
    Canvas run;
    // A background other than 0 shows that a cell writes its unlit pixels as well; without it,
    // cells that painted only the lit ones would pass.
    run.graphics.fillBox(0, 0, 639, 479, 9);
    // Cells are 8 by 16 pixels and numbered from 1, so row 3, column 5 starts at x (5 - 1) * 8 =
    // 32 and y (3 - 1) * 16 = 32. The blank cell beside it starts at x 40.
    run.graphics.paintCell(3, 5, 'W', 14);
    run.graphics.paintCell(3, 6, 0, 14); // code 0 is blank
    const Glyph& glyph = fontGlyphs['W'];
    for (int line = 0; line < 16; ++line) {
        for (int bit = 0; bit < 8; ++bit) {
            // The highest bit of a glyph line is its leftmost pixel.
            const bool lit = (glyph[line] & (0x80 >> bit)) != 0;
            EXPECT_EQ(run.graphics.pixel(32 + bit, 32 + line), lit ? 14 : 0)
                << "line " << line << " bit " << bit;
            EXPECT_EQ(run.graphics.pixel(40 + bit, 32 + line), 0) << "blank cell";
        }
    }
    EXPECT_EQ(run.graphics.pixel(31, 32), 9); // the neighbours are untouched
    EXPECT_EQ(run.graphics.pixel(48, 32), 9);
    EXPECT_EQ(run.graphics.pixel(32, 31), 9);
    EXPECT_EQ(run.graphics.pixel(32, 48), 9);
}

TEST(GraphicsTextCells, ScrollingMovesCellRowsUpAndBlanksTheLast) {
    Canvas run;
    for (int row = 1; row <= 30; ++row) { // each cell row striped in a colour of its own
        // The colours run from 1 to 15 and skip 0, so a blanked row cannot be mistaken for a
        // striped one. They repeat after 15 rows: rows 1 and 16 both get 2.
        run.graphics.fillBox(0, (row - 1) * 16, 639, row * 16 - 1, row % 15 + 1);
        // A hole in colour 0 at a column equal to the row number tells rows of the same colour
        // apart, and its height within the cell shows a shift by anything but whole cells.
        run.graphics.setPixel(row, (row - 1) * 16 + row % 16, 0);
    }
    run.graphics.scrollCellRows(1, 29);
    for (int row = 1; row <= 28; ++row) {
        const int from = row + 1;
        // Column 600 is clear of the holes, which end at column 30. Cell row 1 must now show row
        // 2's colour, 3, with its hole at x 2, y 2.
        EXPECT_EQ(run.graphics.pixel(600, (row - 1) * 16), from % 15 + 1) << "cell row " << row;
        EXPECT_EQ(run.graphics.pixel(from, (row - 1) * 16 + from % 16), 0) << "cell row " << row;
    }
    // Cell row 29 is the last in the scrolled range and has no row below it to take, so its pixel
    // rows 448 to 463 turn to colour 0.
    for (int y = 28 * 16; y < 29 * 16; ++y) {
        EXPECT_EQ(run.graphics.pixel(300, y), 0) << "blanked pixel row " << y;
    }
    EXPECT_EQ(run.graphics.pixel(300, 29 * 16), 30 % 15 + 1) << "row 30 lies outside";
}

} // namespace
