// The title screen, the title-holder screen and the crowning ceremonies, run through the
// scripted host in a folder of their own.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "titles/crowning.h"
#include "titles/star_frame.h"
#include "titles/title_screens.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The text and the colour of the cells it covers, from (row, column) on.
void expectText(const TextScreen& text, int row, int column, std::string_view expected, int colour,
                const std::string& label) {
    EXPECT_EQ(cellsText(text, row, column, static_cast<int>(expected.size())), expected)
        << label << ": row " << row << ", column " << column;
    // Blanks inside the text count too: a space in expected has to carry the colour as well.
    for (int c = column; c < column + static_cast<int>(expected.size()); ++c) {
        EXPECT_EQ(text.cell(row, c).foreground, colour)
            << label << ": row " << row << ", column " << c;
    }
}

TEST(TitleScreen, ShowsTheTitleAndTakesOneKey) {
    Platform p;
    ScriptedHost h(p);
    // Leftover text away from the rows the title uses, so that only clearing the screen can make
    // row 5 empty.
    p.text.locate(5, 5);
    p.text.print("left over");
    h.type("q");
    showTitleScreen(p);
    expectText(p.text, 10, 26, "VLORP Ver. 1.6", 15, "title");
    expectText(p.text, 20, 13, "Press any key to play.", 15, "title");
    // Rows and columns count from 1, so 25 spaces put the title at column 26; the whole row is
    // compared to catch stray text.
    EXPECT_EQ(textRow(p.text, 10), std::string(25, ' ') + "VLORP Ver. 1.6");
    EXPECT_EQ(textRow(p.text, 20), std::string(12, ' ') + "Press any key to play.");
    EXPECT_EQ(textRow(p.text, 5), "") << "the screen is cleared first";
    EXPECT_EQ(p.text.row(), 21);
    EXPECT_EQ(p.text.column(), 1);
    EXPECT_FALSE(p.keyboard.hasKey()) << "the key is taken";
    EXPECT_FALSE(h.scriptLeft());
    EXPECT_EQ(textRow(p.text, 21), "") << "the key is not echoed";
}

TEST(TitleHolders, NamesTheLordAndTheKingInsideARedStarFrame) {
    Platform p;
    ScriptedHost h(p);
    h.type("x");
    showTitleHolders(p, TitleHolders{"Alice", "Bob"});
    expectText(p.text, 8, 23, "V L O R P  :  T H E   G A M E", 15, "heading");
    expectText(p.text, 10, 26, "The Lord of Vlorp: Alice", 15, "Lord");
    expectText(p.text, 12, 26, "The KING of VLORP: Bob", 14, "King");
    // The character is checked besides the colour, since a blank cell has a foreground too.
    EXPECT_EQ(p.text.cell(1, 2).character, '*') << "the star frame ends on its fifth phase";
    EXPECT_EQ(p.text.cell(1, 2).foreground, 4);
    EXPECT_EQ(p.text.cell(22, 1).foreground, 4);
    EXPECT_FALSE(h.scriptLeft()) << "a key ends the star frame";
}

enum class Title { lord, king };

struct CrowningCase {
    const char* label;
    Title title;
    std::string typed;
    // The title file's raw content before the ceremony; one row leaves the quotes out, which must
    // read just as well.
    std::string oldBytes;
    std::string announcement; // row 2 from column 2
    // Each row expects quotes around the name: "Smith, Bob" loses them in the announcement and has
    // them again here, which keeps the comma part of the name.
    std::string newBytes;
};

const std::vector<CrowningCase> crowningCases = {
    {"Lord", Title::lord, "Alice", "\"Old Lord\"\r\n",
     "Alice kicked out Old Lord to become the : ", "\"Alice\"\r\n"},
    {"Lord, empty new name", Title::lord, "", "\"Old Lord\"\r\n",
     " kicked out Old Lord to become the : ", "\"\"\r\n"},
    {"Lord, empty old name", Title::lord, "Alice", "\"\"\r\n",
     "Alice kicked out  to become the : ", "\"Alice\"\r\n"},
    {"Lord, quoted name with a comma", Title::lord, "\"Smith, Bob\"", "Old Lord\r\n",
     "Smith, Bob kicked out Old Lord to become the : ", "\"Smith, Bob\"\r\n"},
    {"King", Title::king, "  Carol  ", "\"Old King\"\r\n",
     "Carol kicked out Old King to become the : ", "\"Carol\"\r\n"},
};

TEST(Crowning, AnnouncesTheNewHolderAndRewritesOnlyItsFile) {
    for (const CrowningCase& row : crowningCases) {
        // A fresh folder for each row, or files of an earlier row could enter the count of two
        // below. Declared first, it is destroyed last, after the host and the platform.
        const TemporaryFolder folder;
        const bool king = row.title == Title::king;
        const char* titleFile = king ? kingFile : lordFile;
        const char* otherFile = king ? lordFile : kingFile;
        const std::string otherBytes = "\"Somebody Else\"\r\n";
        putFile(titleFile, row.oldBytes);
        putFile(otherFile, otherBytes);

        Platform p;
        ScriptedHost h(p);
        // Starting in graphics mode gives the later checks for the text screen and its row count
        // something to prove.
        p.display.enterGraphicsMode();
        h.typeLine(row.typed);
        // The key that ends the star frame; the title file may change only after it.
        h.type("x");
        bool writtenEarly = false;
        // Looks at the file whenever the host calls it; |= keeps an early change on record even if
        // a later call sees the old bytes again.
        h.steer = [&](Platform&) { writtenEarly |= fileBytes(titleFile) != row.oldBytes; };
        std::vector<std::string> madeDurable; // the title file each time it is made to last
        // Recording the bytes at each call checks count and order at once: a call before the write
        // would store the old bytes, a second call a second entry.
        h.makeTitleFilesDurable = [&] { madeDurable.push_back(fileBytes(titleFile)); };
        king ? crownKing(p) : crownLord(p);

        EXPECT_FALSE(writtenEarly) << row.label << ": the file changed before the star frame ended";
        EXPECT_EQ(fileBytes(titleFile), row.newBytes) << row.label;
        EXPECT_EQ(fileBytes(otherFile), otherBytes) << row.label << ": the other title file";
        EXPECT_EQ(madeDurable, std::vector<std::string>{row.newBytes})
            << row.label << ": made to last once, after the write";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  2)
            << row.label << ": only the two title files are in the folder";

        expectText(p.text, 2, 2, row.announcement, 7, row.label);
        // The first column after the announcement. The "Lord" row has 42 characters, so end is 44,
        // and the columns - 44 cells compared run up to the last column but one; the last is left
        // to the star frame.
        const int end = 2 + static_cast<int>(row.announcement.size());
        EXPECT_EQ(cellsText(p.text, 2, end, TextScreen::columns - end),
                  std::string(TextScreen::columns - end, ' '))
            << row.label << ": the rest of row 2 up to the star frame";
        // The King's banner begins with a space at column 21, so expectText covers the blank in
        // front of it; the Lord's has none, hence the extra look at column 16.
        if (king) {
            expectText(p.text, 10, 21, " K I N G  O F  V L O R P ! ! ! ! !", 14, row.label);
        } else {
            expectText(p.text, 10, 17, "L O R D  O F  V L O R P ! ! ! ! !", 15, row.label);
            EXPECT_EQ(p.text.cell(10, 16).character, ' ') << row.label;
        }
        EXPECT_EQ(p.text.cell(1, 2).foreground, king ? 14 : 15)
            << row.label << ": the star frame is in the banner colour";
        EXPECT_FALSE(p.graphics.shown()) << row.label << ": ends on the text screen";
        EXPECT_EQ(p.text.rowCount(), TextScreen::textRows) << row.label;
        EXPECT_EQ(p.text.foreground(), king ? 14 : 15) << row.label;
        EXPECT_FALSE(h.scriptLeft()) << row.label;
    }
}

struct UnreadableHolder {
    const char* label;
    // False leaves the file out altogether, and bytes goes unused.
    bool present;
    std::string bytes;
};

// A file without a name in it is an error, unlike one holding a quoted empty name, which
// crowningCases accepts. The failure must come before either title file is touched.
TEST(Crowning, AnOldHolderThatCannotBeReadFailsAndChangesNoFile) {
    const std::vector<UnreadableHolder> holders = {
        {"demi.hi missing", false, ""},
        {"demi.hi empty", true, ""},
        {"demi.hi of blanks", true, "    "},
    };
    for (const UnreadableHolder& row : holders) {
        const TemporaryFolder folder;
        const std::string kingBytes = "\"The King\"\r\n";
        putFile(kingFile, kingBytes);
        if (row.present) {
            putFile(lordFile, row.bytes);
        }
        Platform p;
        ScriptedHost h(p);
        p.display.enterGraphicsMode();
        h.typeLine("Alice");
        EXPECT_THROW(crownLord(p), PlatformError) << row.label;
        EXPECT_EQ(std::filesystem::exists(lordFile), row.present) << row.label;
        if (row.present) {
            EXPECT_EQ(fileBytes(lordFile), row.bytes) << row.label;
        }
        EXPECT_EQ(fileBytes(kingFile), kingBytes) << row.label;
        // The King's file, and the Lord's only where the row put one there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  row.present ? 2 : 1)
            << row.label << ": no other file appears";
    }
}

} // namespace
