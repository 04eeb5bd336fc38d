// Prompted input through the scripted host: the prompt and question mark, the echoed
// and edited answer, "Redo from start" with its rows, and the 255-character limit.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The references lead into the platform, which is declared first and so is built before them and
// before the scripted host that plays the keys.
class PromptTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    Keyboard& keyboard = platform.keyboard;
    TextScreen& text = platform.text;

    // The rows from the top of the screen down to the cursor's row.
    std::vector<std::string> rowsToCursor() const {
        // Rows count from 1. The cursor's own row is included, so an expected list also tells
        // where the cursor ended. Rows are compared without the blanks at their end: the prompt
        // "Count? " with no answer is expected as "Count?".
        std::vector<std::string> rows;
        for (int row = 1; row <= text.row(); ++row) {
            rows.push_back(textRow(text, row));
        }
        return rows;
    }
};

TEST_F(PromptTest, NumberAnswersAreReadOrAskedForAgain) {
    // Each case gives the typed lines, the number returned and the screen left behind. Blanks
    // inside a number are skipped, so "1 2" is 12, and an empty line is 0. Letters or a comma have
    // the question asked again. 1e39 is beyond the largest float, about 3.4e38, and so prints
    // "Overflow" first. Each refusal leaves an empty row, then the message, then the prompt anew.
    const struct {
        const char* name;
        std::vector<std::string> lines; // typed, each ended with Enter
        float value;
        std::vector<std::string> rows; // the screen afterwards, the cursor's empty row last
    } cases[] = {
        {"digits", {"15"}, 15, {"Count? 15", ""}},
        {"digit, blank, digit", {"1 2"}, 12, {"Count? 1 2", ""}},
        {"Enter alone", {""}, 0, {"Count?", ""}},
        {"minus sign", {"-4.5"}, -4.5f, {"Count? -4.5", ""}},
        {"digits then letters",
         {"12abc", "7"},
         7,
         {"Count? 12abc", "", "Redo from start", "Count? 7", ""}},
        {"comma", {"1,5", "2"}, 2, {"Count? 1,5", "", "Redo from start", "Count? 2", ""}},
        {"too large",
         {"1e39", "3"},
         3,
         {"Count? 1e39", "", "Overflow", "Redo from start", "Count? 3", ""}},
        {"rejected twice",
         {"x", "y", "1"},
         1,
         {"Count? x", "", "Redo from start", "Count? y", "", "Redo from start", "Count? 1", ""}},
    };
    for (const auto& c : cases) {
        // Puts the cursor back in the first row, so the rows of each case can be counted from the
        // top.
        text.clearScreen();
        // The lines are scripted before the question is asked, because askNumber returns only once
        // it has an answer it accepts and takes the later lines by itself.
        for (const std::string& line : c.lines) {
            host.typeLine(line);
        }
        // Compared exactly: the whole numbers and -4.5 have exact values as floats.
        EXPECT_EQ(keyboard.askNumber("Count", true), c.value) << c.name;
        EXPECT_EQ(rowsToCursor(), c.rows) << c.name;
        EXPECT_EQ(text.column(), 1) << c.name;
        // Nothing may be left over: a line still in the script would mean that a refused answer
        // had been accepted.
        EXPECT_FALSE(host.scriptLeft()) << c.name;
    }
}

TEST_F(PromptTest, TextAnswersAreReadOrAskedForAgain) {
    // The value and the screen differ on purpose. Blanks around a word and the quotation marks are
    // missing from the value but stay on the screen as typed. A comma splits the answer and has it
    // asked for again unless it stands in quotation marks.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::string value;
        std::vector<std::string> rows;
    } cases[] = {
        {"word between blanks", {"  Vlorp  "}, "Vlorp", {"Name?   Vlorp", ""}},
        {"empty", {""}, "", {"Name?", ""}},
        {"comma", {"ab, cd", "ab"}, "ab", {"Name? ab, cd", "", "Redo from start", "Name? ab", ""}},
        {"quoted comma", {"\"ab, cd\""}, "ab, cd", {"Name? \"ab, cd\"", ""}},
    };
    for (const auto& c : cases) {
        text.clearScreen();
        for (const std::string& line : c.lines) {
            host.typeLine(line);
        }
        EXPECT_EQ(keyboard.askText("Name", true), c.value) << c.name;
        EXPECT_EQ(rowsToCursor(), c.rows) << c.name;
        EXPECT_FALSE(host.scriptLeft()) << c.name;
    }
}

TEST_F(PromptTest, ThePromptIsShownAsGivenWithOrWithoutQuestionMark) {
    host.typeLine("Ann");
    host.typeLine("Y");
    // With false nothing is added to the prompt, not even a blank, so the answer follows directly.
    // With true a question mark and a blank come between them.
    EXPECT_EQ(keyboard.askText("Please enter your name : ", false), "Ann");
    EXPECT_EQ(keyboard.askText("Play Again (Y/N)", true), "Y");
    EXPECT_EQ(textRow(text, 1), "Please enter your name : Ann");
    EXPECT_EQ(textRow(text, 2), "Play Again (Y/N)? Y");
    EXPECT_EQ(text.row(), 3);
}

TEST_F(PromptTest, ThePromptIgnoresTheFitRule) {
    // Six columns are left in the row, too few for the nine characters of the prompt. It is not
    // moved to the next row as a whole but broken after "How ma".
    text.locate(1, 75);
    host.typeLine("3");
    EXPECT_EQ(keyboard.askNumber("How many ", true), 3);
    // Column 75 is index 74 of the row's text.
    EXPECT_EQ(textRow(text, 1).substr(74), "How ma");
    EXPECT_EQ(textRow(text, 2), "ny ? 3");
}

// Esc empties the whole answer and Backspace takes off one character: "abc", two Backspaces and
// "d" give "ad". On an empty answer Backspace does nothing, which the screen check confirms: the
// prompt before it is still complete.
TEST_F(PromptTest, BackspaceAndEscEditTheAnswer) {
    const struct {
        const char* name;
        std::string typed;
        std::string answer;
    } cases[] = {
        {"backspace", "abc\b\bd", "ad"},
        {"backspace on an empty answer", "\b\bab", "ab"},
        {"esc", "abc\x1bxy", "xy"},
        {"esc then backspace", "abc\x1b\bz", "z"},
    };
    for (const auto& c : cases) {
        text.clearScreen();
        host.typeLine(c.typed);
        EXPECT_EQ(keyboard.askText("Word", true), c.answer) << c.name;
        EXPECT_EQ(textRow(text, 1), "Word? " + c.answer) << c.name;
    }
}

TEST_F(PromptTest, BackspaceReachesBackAcrossARowBreak) {
    // Leaves columns 79 and 80 for the first two letters of the answer.
    const std::string prompt(78, 'p');
    // The three Backspaces take d and c from row 2 and then b from the end of row 1. The x fills
    // column 80 again, and y and z go on in row 2.
    host.typeLine("abcd\b\b\bxyz"); // b fills column 80, c and d stand on row 2
    EXPECT_EQ(keyboard.askText(prompt, false), "axyz");
    EXPECT_EQ(textRow(text, 1), prompt + "ax");
    EXPECT_EQ(textRow(text, 2), "yz");
    EXPECT_EQ(text.row(), 3);
}

// Between a and b come a key with only a scan code, a tab, a character with code 1 and a line
// feed. None may enter the answer, show on the screen or end the line, which only Enter does.
TEST_F(PromptTest, KeysWithoutACharacterAndControlKeysAreNotTyped) {
    host.type("a");
    host.key(Key{0, 0x48}); // cursor up
    host.type("\t");
    host.key(Key{1, 0});
    host.type("\n");
    host.typeLine("b");
    EXPECT_EQ(keyboard.askText("Word", false), "ab");
    EXPECT_EQ(textRow(text, 1), "Wordab");
}

TEST_F(PromptTest, CodePage437LettersAreTyped) {
    // The bytes 0x81 and 0xe1 are letters in code page 437. They lie above 0x7F, where a signed
    // char is negative, so they would be lost if a control key were told by a plain "less than
    // 32".
    host.typeLine("J\x81rg\xe1");
    EXPECT_EQ(keyboard.askText("", false), "J\x81rg\xe1");
    // The cell keeps the number of the character itself, not a translation of it.
    EXPECT_EQ(text.cell(1, 2).character, 0x81);
    EXPECT_EQ(text.cell(1, 5).character, 0xe1);
}

TEST_F(PromptTest, AnAnswerHoldsAtMost255CharactersAndRefusesMoreWithABeep) {
    const std::string full(Keyboard::maxAnswerLength, 'a');
    // The answer is full when the four b's come. Each is refused with a beep of its own, and none
    // is kept for later.
    host.type(full + "bbbb");
    host.typeLine("\bc"); // room again for one character
    const std::string answer = keyboard.askText("", false);
    // Backspace took one a away and c took its place, which makes 254 a's and a c: again 255
    // characters.
    EXPECT_EQ(answer, full.substr(1) + "c");
    EXPECT_EQ(host.beeps(), 4u);
    // 255 characters from column 1: three full rows and 15 more.
    EXPECT_EQ(textRow(text, 4), std::string(14, 'a') + "c");
    // The full answer ends in row 4, and Enter moves the cursor to the next one.
    EXPECT_EQ(text.row(), 5);
}

TEST_F(PromptTest, KeysTypedAheadAreTakenAsTheAnswer) {
    // The keys go straight into the keyboard's queue and not through the host's script, as if
    // pressed before the question appeared. The carriage return is among them, so the read can end
    // without waiting.
    for (const char c : std::string("42\r")) {
        keyboard.pushKey(Key{static_cast<std::uint8_t>(c), 0});
    }
    EXPECT_EQ(keyboard.askNumber("Speed", true), 42);
    EXPECT_FALSE(keyboard.hasKey());
}

TEST_F(PromptTest, TheInputMarkIsShownOnlyWhileTheAnswerIsRead) {
    std::vector<bool> markWhileWaiting;
    // The hook runs while the keyboard waits for a key and notes whether the mark is on at that
    // moment.
    host.steer = [&](Platform& p) { markWhileWaiting.push_back(p.text.inputMark()); };
    host.typeLine("5");
    EXPECT_EQ(keyboard.askNumber("Trees", true), 5);
    // Two waits, one for the 5 and one for Enter, both with the mark on.
    EXPECT_EQ(markWhileWaiting, std::vector<bool>(2, true));
    EXPECT_FALSE(text.inputMark());

    // The script is used up, so this read ends by an exception. The mark must go off on that way
    // out too.
    EXPECT_THROW(keyboard.askNumber("Trees", true), ScriptExhausted);
    EXPECT_FALSE(text.inputMark());
}

TEST_F(PromptTest, AnAnswerAtTheBottomScrollsTheScreen) {
    // The refused answer takes the screen four rows further: the empty row, the message, the new
    // prompt and the cursor's row. Starting in row 24, "Count? x" therefore ends in row 20 and the
    // cursor is in row 24 again.
    text.locate(24, 1);
    host.typeLine("x");
    host.typeLine("8");
    EXPECT_EQ(keyboard.askNumber("Count", true), 8);
    EXPECT_EQ(textRow(text, 20), "Count? x");
    EXPECT_EQ(textRow(text, 21), "");
    EXPECT_EQ(textRow(text, 22), "Redo from start");
    EXPECT_EQ(textRow(text, 23), "Count? 8");
    EXPECT_EQ(text.row(), 24);
}

} // namespace
