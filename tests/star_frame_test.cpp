// The star frame: the picture of each phase, the keys thrown away before it starts, the
// one look at the keyboard per cycle, and its pace of about 30 phases a second.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/title_test_support.h"
#include "titles/star_frame.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int lastColumn = TextScreen::columns;

// Where the asterisks stand after a phase: the first star of row 1 and of row 22 (then
// every fifth column), and the first star of column 80 and of column 1 among rows 2 to 21.
struct StarPicture {
    int phase;
    int topFirstColumn;
    int bottomFirstColumn;
    int rightFirstRow;
    int leftFirstRow;
};

// From phase to phase row 1 moves left, row 22 right, column 80 up and column 1 down.
const std::vector<StarPicture> starPictures = {
    {1, 1, 2, 5, 3}, {2, 5, 3, 4, 4}, {3, 4, 4, 3, 5}, {4, 3, 5, 2, 6}, {5, 2, 1, 6, 2},
};

bool isStarColumn(int column, int first) {
    return column >= first && (column - first) % 5 == 0;
}

// Checks the border against the picture, and that every border cell has the colour.
void expectStarPicture(const TextScreen& text, const StarPicture& picture, int colour) {
    const int phase = picture.phase;
    for (int column = 1; column <= lastColumn; ++column) {
        EXPECT_EQ(text.cell(1, column).character == '*',
                  isStarColumn(column, picture.topFirstColumn))
            << "phase " << phase << ", row 1, column " << column;
        EXPECT_EQ(text.cell(22, column).character == '*',
                  isStarColumn(column, picture.bottomFirstColumn))
            << "phase " << phase << ", row 22, column " << column;
        EXPECT_EQ(text.cell(1, column).foreground, colour) << "row 1, column " << column;
        EXPECT_EQ(text.cell(22, column).foreground, colour) << "row 22, column " << column;
    }
    for (int row = 2; row <= 21; ++row) {
        EXPECT_EQ(text.cell(row, lastColumn).character,
                  isStarColumn(row, picture.rightFirstRow) ? '*' : ' ')
            << "phase " << phase << ", column 80, row " << row;
        EXPECT_EQ(text.cell(row, 1).character, isStarColumn(row, picture.leftFirstRow) ? '*' : ' ')
            << "phase " << phase << ", column 1, row " << row;
        EXPECT_EQ(text.cell(row, lastColumn).foreground, colour) << "column 80, row " << row;
        EXPECT_EQ(text.cell(row, 1).foreground, colour) << "column 1, row " << row;
    }
}

// Fills the inside of the frame and the rows below it, which the stars must not touch.
void fillInside(TextScreen& text) {
    for (int row = 2; row <= 24; ++row) {
        if (row != 22) {
            text.locate(row, 2);
            text.print(std::string(lastColumn - 2, 'x'));
        }
    }
}

void expectInsideKept(const TextScreen& text, int phase) {
    for (int row = 2; row <= 24; ++row) {
        if (row != 22) {
            EXPECT_EQ(cellsText(text, row, 2, lastColumn - 2), std::string(lastColumn - 2, 'x'))
                << "phase " << phase << ", row " << row;
        }
    }
}

TEST(StarFrame, EachPhaseDrawsItsPictureAndLeavesTheInside) {
    Platform p;
    ScriptedHost h(p);
    fillInside(p.text);
    p.text.setColour(4);
    for (const StarPicture& picture : starPictures) {
        drawStarPhase(p.text, picture.phase);
        expectStarPicture(p.text, picture, 4);
        expectInsideKept(p.text, picture.phase);
    }
}

struct KeyArrival {
    const char* label;
    int halfPhases; // the key arrives after this many half phases
    int cycles;     // cycles run before the frame stops
};

TEST(StarFrame, FinishesTheCycleInWhichTheKeyArrives) {
    const std::vector<KeyArrival> arrivals = {
        {"key during the first cycle", 5, 1},
        {"key as the first cycle ends", 10, 1},
        {"key early in the second cycle", 11, 2},
        {"key during the third cycle", 27, 3},
    };
    constexpr host::Nanoseconds phase = ScriptedHost::second / starPhasesPerSecond;
    for (const KeyArrival& row : arrivals) {
        Platform p;
        ScriptedHost h(p);
        const host::Nanoseconds start = h.now();
        h.keyAt(start + row.halfPhases * phase / 2, Key{'k', 0});
        p.text.setColour(14);
        runStarFrame(p);
        const host::Nanoseconds ran = h.now() - start;
        const host::Nanoseconds expected = row.cycles * starPhasesPerCycle * phase;
        EXPECT_NEAR(static_cast<double>(ran), static_cast<double>(expected),
                    static_cast<double>(ScriptedHost::millisecond))
            << row.label;
        EXPECT_FALSE(p.keyboard.hasKey()) << row.label << ": the key is taken";
        expectStarPicture(p.text, starPictures.back(), 14);
    }
}

TEST(StarFrame, KeysPendingBeforeItStartsAreThrownAway) {
    Platform p;
    ScriptedHost h(p);
    p.keyboard.pushKey(Key{'a', 0});
    p.keyboard.pushKey(Key{0, 0x3B}); // F1, a key without a character
    p.keyboard.pushKey(Key{'\r', 0});
    h.type("x");
    const host::Nanoseconds start = h.now();
    runStarFrame(p);
    EXPECT_GE(h.now() - start, h.pollPatience) << "a pending key ended the star frame";
    EXPECT_FALSE(h.scriptLeft()) << "the key typed while it runs ends it";
    EXPECT_FALSE(p.keyboard.hasKey());
}

TEST(StarFrame, CirclesAtAboutThirtyPhasesASecond) {
    Platform p;
    ScriptedHost h(p);
    std::vector<host::Nanoseconds> phaseTimes;
    std::uint64_t lastGeneration = p.text.generation();
    h.steer = [&](Platform& platform) {
        if (platform.text.generation() != lastGeneration) {
            lastGeneration = platform.text.generation();
            phaseTimes.push_back(h.now());
        }
    };
    h.keyAt(2 * ScriptedHost::second, Key{'k', 0});
    runStarFrame(p);
    // Two seconds of phases, each one drawn and then waited for.
    ASSERT_GE(phaseTimes.size(), 55u);
    ASSERT_LE(phaseTimes.size(), 65u);
    for (std::size_t n = 1; n < phaseTimes.size(); ++n) {
        const host::Nanoseconds gap = phaseTimes[n] - phaseTimes[n - 1];
        EXPECT_NEAR(static_cast<double>(gap), 1e9 / starPhasesPerSecond, 1e6) << "phase " << n;
    }
}

} // namespace
