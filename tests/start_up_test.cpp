// The start of a run and its error phases: the processor question, the title files,
// the colour test, and the message each phase shows when something fails.
#include "tests/game_fixture.h"
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Scripts the keys of a run before starting it, lets the run play against the scripted host, then
// checks what is left on the screens, in the files and in the run. The first tests call startUp
// alone on the fixture's platform and queue their three keys with answerStartUp beforehand. The
// failure tests instead build a GameWorld for each run and go through runGame, which has to return
// 0 even when a phase fails. Where a passing state matters, a steer hook samples the platform
// while the run is under way.
class StartUpTest : public GameTest {
protected:
    // The keys that take a run through the start-up: any key at the title screen, the
    // answer to the processor question, and a key to end the title holders' star frame.
    void answerStartUp(const char* processorKey) {
        host.type("x");
        host.type(processorKey);
        host.type(" ");
    }
};

TEST_F(StartUpTest, OnlyTheKeyOneMeansAFastProcessor) {
    const struct {
        const char* key;
        float factor;
    } cases[] = {{"1", 1000}, {"2", 1}, {"\r", 1}, {"a", 1}};
    for (const auto& c : cases) {
        ::Run fresh(platform);
        // The platform is shared by all four cases, so each start has to use up its own three keys
        // before the next three are queued.
        answerStartUp(c.key);
        startUp(fresh);
        EXPECT_EQ(fresh.cpuFactor, c.factor) << "key " << static_cast<int>(c.key[0]);
        EXPECT_EQ(fresh.errorPhase, ErrorPhase::colourTest);
        EXPECT_EQ(fresh.titleHolders.lordName, "Old Lord");
        EXPECT_EQ(fresh.titleHolders.kingName, "Old King");
    }
    // A start that skipped one of its waits would leave a key over, and it would show here.
    EXPECT_FALSE(host.scriptLeft());
}

// A host without keys offers a tap for the title and the title holders' frame, and the
// keys for the processor question, where the key matters.
TEST_F(StartUpTest, TheTitleAndTheHoldersWaitForAnyKeyAndTheProcessorQuestionForAChosenOne) {
    std::vector<KeyWait> waits;
    host.steer = [&](Platform& p) {
        // Only changes are recorded, so a wait seen many times in a row counts once, and the list
        // below is the order of the waits, whatever their length.
        if (waits.empty() || waits.back() != p.keyboard.waiting()) {
            waits.push_back(p.keyboard.waiting());
        }
    };
    answerStartUp("1");
    startUp(run);
    // The hook refers to the local list, while the host belongs to the fixture and outlives it.
    host.steer = nullptr;
    EXPECT_EQ(waits, (std::vector<KeyWait>{KeyWait::anyKey, KeyWait::chosenKey, KeyWait::nothing,
                                           KeyWait::anyKey}));
    EXPECT_EQ(platform.keyboard.waiting(), KeyWait::nothing) << "the frame found its key";
}

TEST_F(StartUpTest, TheColourTestFlashesThroughSeventeenColoursAboveTheTitle) {
    std::vector<int> colours;
    host.steer = [&](Platform& p) {
        if (run.errorPhase == ErrorPhase::colourTest && textRow(p.text, 2) == "Testing colors") {
            const TextCell& cell = p.text.cell(2, 1);
            // Blinking adds 16, so foreground 0 with blink counts as 16 and stays distinct from
            // plain 0.
            const int colour = cell.foreground + (cell.blink ? 16 : 0);
            // Repeats in a row are dropped, but a colour that came back later would be listed
            // again and fail the comparison with 0 to 16 in order.
            if (colours.empty() || colours.back() != colour) {
                colours.push_back(colour);
            }
            EXPECT_EQ(textRow(p.text, 10), "                         VLORP Ver. 1.6");
        }
    };
    answerStartUp("1");
    startUp(run);
    std::vector<int> expected;
    for (int c = 0; c <= 16; ++c) {
        expected.push_back(c);
    }
    EXPECT_EQ(colours, expected);
}

TEST(StartUpFailures, EachPhaseShowsItsOwnMessageAndEndsWithStatusZero) {
    TemporaryFolder folder;
    // A null demi or god means that the file is not there at all; other text is its content.
    const struct {
        const char* name;
        const char* demi;
        const char* god;
        bool graphicsFails;
        bool blinkFails;
        const char* message;
    } cases[] = {
        {"no demi.hi", nullptr, "\"K\"\r\n", false, false,
         "Missing files: You don't have demi.hi and god.hi!"},
        {"no god.hi", "\"L\"\r\n", nullptr, false, false,
         "Missing files: You don't have demi.hi and god.hi!"},
        {"empty god.hi", "\"L\"\r\n", "", false, false,
         "Missing files: You don't have demi.hi and god.hi!"},
        {"blank demi.hi", "   ", "\"K\"\r\n", false, false,
         "Missing files: You don't have demi.hi and god.hi!"},
        {"no blinking colours", "\"L\"\r\n", "\"K\"\r\n", false, true,
         "Color error: No VGA detected "},
        {"no graphics screen", "\"L\"\r\n", "\"K\"\r\n", true, false,
         "Stupid error: Something has occured that's not supposed to happen. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the files of the case before must go first; removing a
        // file that is not there does no harm.
        std::remove("demi.hi");
        std::remove("god.hi");
        if (c.demi != nullptr) {
            writeFile("demi.hi", c.demi);
        }
        if (c.god != nullptr) {
            writeFile("god.hi", c.god);
        }
        GameWorld w;
        w.host.graphicsModeAvailable = !c.graphicsFails;
        w.host.blinkAvailable = !c.blinkFails;
        // The run without blinking colours gets no space, the key that would end the title
        // holders' frame.
        w.host.type(c.blinkFails ? "x1" : "x1 ");
        // This failure comes only after the start-up, so the run needs its questions answered to
        // get that far.
        if (c.graphicsFails) {
            w.answerQuestions("10", "4", "y", "d", "1", "1");
        }
        EXPECT_EQ(runGame(w.run), 0);
        EXPECT_EQ(std::filesystem::exists("demi.hi"), c.demi != nullptr);
        EXPECT_EQ(std::filesystem::exists("god.hi"), c.god != nullptr);
        if (c.demi != nullptr) {
            EXPECT_EQ(readFile("demi.hi"), c.demi) << "the handler writes no title file";
        }
        if (c.god != nullptr) {
            EXPECT_EQ(readFile("god.hi"), c.god) << "the handler writes no title file";
        }
        EXPECT_FALSE(w.platform.graphics.shown());
        const std::string message = c.message;
        // The row is compared without trailing blanks: the colour message has 29 characters, of
        // which the first 28 are expected here, and the cell check below looks at column 29.
        EXPECT_EQ(textRow(w.platform.text, 1),
                  message.substr(0, message.find_last_not_of(' ') + 1));
        EXPECT_EQ(w.platform.text.cell(1, static_cast<int>(message.size())).character,
                  message.back());           // a trailing blank of the message is printed too
        EXPECT_EQ(w.platform.text.row(), 2); // the message ends its line
        EXPECT_EQ(textRow(w.platform.text, 2), "");
    }
}

TEST(StartUpFailures, AFailureDuringAFlightClearsTheGraphicsScreenForItsMessage) {
    TemporaryFolder folder;
    writeFile("demi.hi", "\"L\"\r\n");
    writeFile("god.hi", "\"K\"\r\n");
    GameWorld w;
    w.host.type("x1 ");
    w.answerQuestions("10", "4", "y", "d", "1", "1");
    w.host.steer = [&](Platform&) {
        // Holding the fault back until the target has moved on makes it strike in mid-flight, with
        // the graphics screen already in use.
        if (w.run.score.launched == 0 && w.run.target.left > 100) {
            w.run.colours.skyColour = 99; // the next erased column is no colour at all
        }
    };
    EXPECT_EQ(runGame(w.run), 0);
    ASSERT_TRUE(w.platform.graphics.shown());
    const std::string message =
        "Stupid error: Something has occured that's not supposed to happen.";
    EXPECT_EQ(graphicsTextRow(w.platform.graphics, 1), message);
    int lit = 0;
    // Counting starts below the message's own row, whose lit pixels would otherwise be included.
    for (int y = 16; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::width; ++x) {
            lit += w.platform.graphics.pixel(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(lit, 0) << "the handler clears the graphics screen under its message";
    EXPECT_EQ(readFile("demi.hi"), "\"L\"\r\n");
    EXPECT_EQ(readFile("god.hi"), "\"K\"\r\n");
}

TEST(StartUpFailures, AKeyEndsTheHoldOfTheMessage) {
    TemporaryFolder folder; // no title files: the missing-files message
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "a key typed" : "no key");
        GameWorld w;
        // Negative until the message is first seen, so later calls of the hook keep the first
        // time.
        host::Nanoseconds shownAt = -1;
        w.host.steer = [&](Platform& p) {
            if (shownAt < 0 && textRow(p.text, 1).starts_with("Missing files")) {
                shownAt = w.host.now();
            }
        };
        w.host.type("x1");
        if (withKey) {
            w.host.keyAt(5 * ScriptedHost::second, Key{'k', 0});
        }
        EXPECT_EQ(runGame(w.run), 0);
        ASSERT_GE(shownAt, 0);
        const host::Nanoseconds held = w.host.now() - shownAt;
        if (withKey) {
            // The key is set by the host's clock, not from the message: if that appeared at 2 s,
            // the hold must last at least 3 s.
            EXPECT_GE(held, 5 * ScriptedHost::second - shownAt);
            EXPECT_LT(held, 6 * ScriptedHost::second) << "the key ends the hold";
        } else {
            EXPECT_GT(held, 10 * ScriptedHost::second) << "the message stays up a while";
        }
        EXPECT_FALSE(w.host.scriptLeft());
    }
}

} // namespace
