// The text screen: the fit rule, the pending wrap at column 80, line ends and scrolling,
// clearing, colours and their errors, and the taking back of typed characters.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Prints into the 80 x 25 text screen and reads back its cells, cursor, colours and wrap state.
// Tests place the cursor with locate, write through print, printLine, printNumber or putCharacter,
// and compare the cells with cellsOf, which keeps blanks, or textRow, which drops trailing ones.
// The state to keep in mind is the pending wrap: filling column 80 leaves the cursor there, and
// what comes next decides how the row is left.
class TextScreenTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    TextScreen& text = platform.text;

    // The first count characters of a row, blanks included.
    std::string cellsOf(int row, int count) const {
        std::string line;
        for (int column = 1; column <= count; ++column) {
            line += static_cast<char>(text.cell(row, column).character);
        }
        return line;
    }
    // Writes a label on every row of the screen, the last one included.
    void labelEveryRow() {
        // Uses locate for each row, because a line end on row 24 or 25 would scroll the labels
        // already written.
        for (int row = 1; row <= TextScreen::textRows; ++row) {
            text.locate(row, 1);
            text.print("row " + std::to_string(row));
        }
    }
};

// An item of distinct letters, so that each cell tells which character it holds.
std::string letters(int count) {
    std::string item;
    for (int i = 0; i < count; ++i) {
        item += static_cast<char>('a' + i % 26);
    }
    return item;
}

// An item moves to the next row when it is longer than the columns left: from column 77 four are
// left, so five characters move, while from column 76 they just fit and leave the wrap pending. An
// item of 85 starts at column 1 and runs on, as no row could hold it. An empty item changes
// nothing, even at column 80.
TEST_F(TextScreenTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
    const struct {
        const char* name;
        int startColumn;
        int length;
        int firstRow, firstColumn; // where the item's first character lands
        int lastRow, lastColumn;   // where its last character lands
        int cursorRow, cursorColumn;
        bool wrapPending;
    } cases[] = {
        {"5 characters at column 77", 77, 5, 2, 1, 2, 5, 2, 6, false},
        {"5 characters at column 76", 76, 5, 1, 76, 1, 80, 1, 80, true},
        {"85 characters at column 1", 1, 85, 1, 1, 2, 5, 2, 6, false},
        {"80 characters at column 1", 1, 80, 1, 1, 1, 80, 1, 80, true},
        {"1 character at column 80", 80, 1, 1, 80, 1, 80, 1, 80, true},
        {"2 characters at column 80", 80, 2, 2, 1, 2, 2, 2, 3, false},
        {"empty item at column 80", 80, 0, 1, 80, 1, 80, 1, 80, false},
    };
    for (const auto& c : cases) {
        text.clearScreen();
        text.locate(1, c.startColumn);
        const std::string item = letters(c.length);
        text.print(item);
        // An empty item has no last character, and calling back() on an empty string is undefined.
        if (c.length > 0) {
            EXPECT_EQ(text.cell(c.firstRow, c.firstColumn).character, 'a') << c.name;
            EXPECT_EQ(text.cell(c.lastRow, c.lastColumn).character, item.back()) << c.name;
        }
        EXPECT_EQ(text.row(), c.cursorRow) << c.name;
        EXPECT_EQ(text.column(), c.cursorColumn) << c.name;
        EXPECT_EQ(text.wrapPending(), c.wrapPending) << c.name;
    }
}

TEST_F(TextScreenTest, ALongItemContinuesOnTheNextRow) {
    text.print(letters(85));
    EXPECT_EQ(cellsOf(1, 80), letters(80));
    // The letters repeat after 26, so the 81st, at index 80, is 'a' + 2, which is c.
    EXPECT_EQ(textRow(text, 2), "cdefg");
}

TEST_F(TextScreenTest, ALineEndAfterAFilledRowMovesDownOneRow) {
    text.locate(5, 76);
    // The item fills columns 76 to 80 and leaves the wrap pending. The line end uses up that wrap,
    // so the cursor lands on row 6 and not on row 7.
    text.printLine("abcde");
    EXPECT_EQ(text.row(), 6);
    EXPECT_EQ(text.column(), 1);
    EXPECT_FALSE(text.wrapPending());
    EXPECT_EQ(textRow(text, 6), "");

    // The next character breaks the row instead.
    text.locate(8, 80);
    text.print("x");
    text.print("y");
    EXPECT_EQ(text.cell(8, 80).character, 'x');
    EXPECT_EQ(textRow(text, 9), "y");
}

// A number is printed with a sign position, blank unless negative, and one trailing blank. "Hits
// :" and " 10 " make ten columns; "Hits : " and "-7 " also make ten, which leaves the cursor at
// column 11.
TEST_F(TextScreenTest, NumbersFollowLabelsWithTheirSignPositionAndTrailingBlank) {
    text.print("Hits :");
    text.printNumberLine(10);
    EXPECT_EQ(cellsOf(1, 10), "Hits : 10 ");
    EXPECT_EQ(text.row(), 2);
    EXPECT_EQ(text.column(), 1);

    text.print("Percentage : ");
    text.printNumber(87.5f);
    text.printLine("%");
    EXPECT_EQ(cellsOf(2, 20), "Percentage :  87.5 %");
    EXPECT_EQ(text.row(), 3);

    text.print("Hits : ");
    text.printNumber(-7);
    EXPECT_EQ(cellsOf(3, 10), "Hits : -7 ");
    EXPECT_EQ(text.column(), 11);
}

// Counted by its digits alone, 123 would fit in columns 77 to 79 and stay on row 1.
TEST_F(TextScreenTest, ANumberCountsItsSignAndBlankForTheFitRule) {
    text.locate(1, 77);
    text.printNumber(123); // " 123 " is five characters, four columns are left
    EXPECT_EQ(cellsOf(2, 5), " 123 ");
}

TEST_F(TextScreenTest, LineEndsAtTheBottomScrollTheAreaAndLeaveTheLastRow) {
    for (const int startRow : {24, 25}) {
        const std::string name = "line end on row " + std::to_string(startRow);
        // The labels are written afresh for each start row, since the pass before scrolled them.
        labelEveryRow();
        text.setColour(7, 12); // shown as background 4
        text.locate(startRow, 10);
        text.printLine("");
        EXPECT_EQ(textRow(text, 1), "row 2") << name;
        EXPECT_EQ(textRow(text, 23), "row 24") << name;
        EXPECT_EQ(textRow(text, 24), "") << name;
        EXPECT_EQ(text.cell(24, 1).background, 4) << name;
        EXPECT_EQ(textRow(text, 25), "row 25") << name;
        EXPECT_EQ(text.row(), 24) << name;
        EXPECT_EQ(text.column(), 1) << name;
        // Back to a black background, so that the next pass does not label row 24 on background 4
        // and meet the background check before any scrolling.
        text.setColour(7, 0);
    }
}

// Row 23 is the last row from which a line end only moves the cursor; from row 24 on it scrolls.
TEST_F(TextScreenTest, ALineEndAboveTheBottomDoesNotScroll) {
    labelEveryRow();
    text.locate(23, 1);
    text.printLine("");
    EXPECT_EQ(textRow(text, 1), "row 1");
    EXPECT_EQ(textRow(text, 24), "row 24");
    EXPECT_EQ(text.row(), 24);
}

// Foreground 30 is 14 with blinking, and background 9 is shown as 1. The x at column 80 leaves a
// wrap pending, so the test also shows that clearing drops it. Row 25 lies outside the cleared
// area and keeps its label.
TEST_F(TextScreenTest, ClearingBlanksTheScrollingAreaInTheCurrentColours) {
    labelEveryRow();
    text.setColour(30, 9);
    text.locate(3, 80);
    text.print("x");
    text.clearScreen();
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(textRow(text, row), "") << "row " << row;
    }
    EXPECT_EQ(textRow(text, 25), "row 25");
    const TextCell& cleared = text.cell(12, 40);
    EXPECT_EQ(cleared.foreground, 14);
    EXPECT_EQ(cleared.background, 1);
    EXPECT_EQ(text.row(), 1);
    EXPECT_EQ(text.column(), 1);
    EXPECT_FALSE(text.wrapPending());
}

// Foregrounds from 16 up are shown as the colour less 16, blinking: 31 becomes 15 with blink.
// Backgrounds from 8 up are shown less 8: 15 becomes 7.
TEST_F(TextScreenTest, EachCharacterKeepsTheColoursItWasPrintedIn) {
    const struct {
        int foreground, background;
        TextCell shown;
    } cases[] = {
        {7, 0, {'*', 7, 0, false}},  {15, 7, {'*', 15, 7, false}}, {0, 8, {'*', 0, 0, false}},
        {4, 15, {'*', 4, 7, false}}, {16, 0, {'*', 0, 0, true}},   {31, 1, {'*', 15, 1, true}},
    };
    for (const auto& c : cases) {
        text.setColour(c.foreground, c.background);
        text.print("*");
    }
    text.setColour(2, 3); // changes nothing already on the screen
    for (int i = 0; i < std::ssize(cases); ++i) {
        const TextCell& cell = text.cell(1, i + 1);
        const TextCell& want = cases[i].shown;
        const std::string name = "colour " + std::to_string(cases[i].foreground) + " on " +
                                 std::to_string(cases[i].background);
        EXPECT_EQ(cell.character, want.character) << name;
        EXPECT_EQ(cell.foreground, want.foreground) << name;
        EXPECT_EQ(cell.background, want.background) << name;
        EXPECT_EQ(cell.blink, want.blink) << name;
    }
}

TEST_F(TextScreenTest, ADisplayWithoutBlinkingColoursRefusesForegrounds16To31) {
    host.blinkAvailable = false;
    const struct {
        const char* name;
        void (*call)(TextScreen&);
        bool refused;
    } cases[] = {
        {"foreground 15", [](TextScreen& t) { t.setColour(15); }, false},
        {"foreground 15 on 7", [](TextScreen& t) { t.setColour(15, 7); }, false},
        {"foreground 16", [](TextScreen& t) { t.setColour(16); }, true},
        {"foreground 31 on 0", [](TextScreen& t) { t.setColour(31, 0); }, true},
    };
    for (const auto& c : cases) {
        if (c.refused) {
            EXPECT_THROW(c.call(text), PlatformError) << c.name;
            // Relies on the order of the table: the accepted calls come first and leave 15, which
            // the refused ones must not change.
            EXPECT_EQ(text.foreground(), 15) << c.name << " keeps the colour before";
        } else {
            EXPECT_NO_THROW(c.call(text)) << c.name;
        }
    }
}

TEST_F(TextScreenTest, AMissingBackgroundKeepsTheCurrentOne) {
    text.setColour(3, 5);
    text.setColour(14);
    EXPECT_EQ(text.foreground(), 14);
    EXPECT_EQ(text.background(), 5);
}

// Each call must be checked as a whole before it changes the screen. In setColour(32, 0) the
// background is valid and in setColour(7, 16) the foreground is, so a call applied by halves would
// show in the colours. The unchanged generation also shows that no refused call counted as a
// change.
TEST_F(TextScreenTest, BadRowsColumnsAndColoursChangeNothing) {
    text.setColour(3, 5);
    text.locate(4, 80);
    text.print("x"); // the cursor waits at column 80
    const std::uint64_t before = text.generation();
    const struct {
        const char* name;
        void (*call)(TextScreen&);
    } cases[] = {
        {"row 0", [](TextScreen& t) { t.locate(0, 1); }},
        {"row 26", [](TextScreen& t) { t.locate(26, 1); }},
        {"column 0", [](TextScreen& t) { t.locate(1, 0); }},
        {"column 81", [](TextScreen& t) { t.locate(1, 81); }},
        {"foreground 32", [](TextScreen& t) { t.setColour(32); }},
        {"foreground -1", [](TextScreen& t) { t.setColour(-1); }},
        {"foreground 32 with background", [](TextScreen& t) { t.setColour(32, 0); }},
        {"background 16", [](TextScreen& t) { t.setColour(7, 16); }},
        {"background -1", [](TextScreen& t) { t.setColour(7, -1); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(text), PlatformError) << c.name;
        EXPECT_EQ(text.row(), 4) << c.name;
        EXPECT_EQ(text.column(), 80) << c.name;
        EXPECT_TRUE(text.wrapPending()) << c.name;
        EXPECT_EQ(text.foreground(), 3) << c.name;
        EXPECT_EQ(text.background(), 5) << c.name;
    }
    EXPECT_EQ(text.generation(), before);
    EXPECT_NO_THROW(text.locate(25, 80));
}

TEST_F(TextScreenTest, ErasingBackFollowsTheTypingAcrossARowBreak) {
    text.locate(1, 79);
    for (const char c : std::string("abcd")) {
        text.putCharacter(static_cast<std::uint8_t>(c));
    }
    EXPECT_EQ(cellsOf(1, 80).substr(78), "ab");
    EXPECT_EQ(textRow(text, 2), "cd");
    // The letters stand at columns 79 and 80 of row 1 and columns 1 and 2 of row 2. Three erasures
    // take d, c and then b, the last one going back over the row break to column 80.
    for (int i = 0; i < 3; ++i) {
        text.eraseBack();
    }
    EXPECT_EQ(text.row(), 1);
    EXPECT_EQ(text.column(), 80);
    EXPECT_FALSE(text.wrapPending());
    EXPECT_EQ(cellsOf(1, 80).substr(78), "a ");
    EXPECT_EQ(textRow(text, 2), "");

    // Typing on fills column 80 and waits there again.
    text.putCharacter('x');
    EXPECT_TRUE(text.wrapPending());
    // With the wrap pending, the cursor still stands on the character just typed, so erasing
    // blanks that cell and does not step left to column 79.
    text.eraseBack();
    EXPECT_EQ(text.column(), 80);
    EXPECT_FALSE(text.wrapPending());
    EXPECT_EQ(text.cell(1, 80).character, ' ');
}

TEST_F(TextScreenTest, PrintingMovesTheGenerationForTheHost) {
    const std::uint64_t before = text.generation();
    text.print("a");
    // Only a rise is required, not by how much.
    EXPECT_GT(text.generation(), before);
}

} // namespace
