// Runs recorded on the scripted host and replayed on a fresh one: the replay matches at
// every check point whatever the clock does, keys typed ahead arrive where they did, a
// quit replays as a quit, and a changed rule is reported at the first check point where
// it shows.
#include "platform/recording/check_point.h"
#include "tests/recording_support.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Outcome = recording::ReplayVerdict::Outcome;
constexpr host::Nanoseconds ms = ScriptedHost::millisecond;
constexpr host::Nanoseconds s = ScriptedHost::second;

// The climb of the whole-run test: every target shot, a Lord and a King crowned.
void climbToKing(GameWorld& world) {
    world.shootEveryTarget();
    world.host.type("x1 ");
    world.answerQuestions("10", "4", "n", "d", "3", "5");
    world.host.type("k");
    world.host.typeLine("Alice");
    world.host.type(" ");
    world.host.typeLine("Bob");
    world.host.type(" ");
}

// Keys and pointer moves at moments of the clock: one typed during the colour test and
// thrown away by the star frame, the answer to "play again" typed ahead during the
// flights, so the game finds it queued without asking the host.
void typeAhead(GameWorld& world) {
    ScriptedHost& h = world.host;
    h.keyAt(300 * ms, Key{'x', 0});
    h.keyAt(310 * ms, Key{'1', 0});
    h.keyAt(330 * ms, Key{'q', 0});
    h.keyAt(1 * s, Key{' ', 0});
    const std::string answers = "3\r4\ry\rn\r4\r2\r";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        h.keyAt(1500 * ms + static_cast<host::Nanoseconds>(i) * 7 * ms,
                Key{static_cast<std::uint8_t>(answers[i]), 0});
    }
    h.keyAt(2500 * ms, Key{0, 72}); // a key without a character
    h.keyAt(3 * s, Key{'n', 0});
    h.keyAt(3 * s + 5 * ms, Key{'\r', 0});
    for (int i = 0; i < 40; ++i) {
        h.pointerAt(1600 * ms + i * 97 * ms,
                    PointerDevice{static_cast<std::uint16_t>(i % 3 == 0 ? 1 : 0),
                                  static_cast<std::int16_t>(15 * i), 200, 0xFFFF,
                                  static_cast<std::uint16_t>(i / 3)});
    }
}

bool textShows(const TextScreen& text, std::string_view words) {
    for (int row = 1; row <= TextScreen::textRows; ++row) {
        if (textRow(text, row).find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct RecordedRun {
    const char* label;
    Play script;
};

const std::vector<RecordedRun> recordedRuns = {
    {"a climb to King", climbToKing},
    {"keys typed ahead", typeAhead},
    {"the missing-files message ended by a click between two looks",
     [](GameWorld& w) {
         std::filesystem::remove(lordFile);
         w.host.type("x1");
         w.host.steer = [&w](Platform& p) {
             if (textRow(p.text, 1).rfind("Missing files", 0) == 0 && p.mouse.device.presses == 0) {
                 w.host.pointerAt(w.host.now() + 3 * s, PointerDevice{0, 100, 100, 0xFFFF, 1});
                 p.mouse.device.presses = 0; // the click is scheduled once
                 w.host.steer = nullptr;
             }
         };
     }},
    {"a display without the graphics mode",
     [](GameWorld& w) {
         w.host.graphicsModeAvailable = false;
         w.host.type("x1 ");
         w.answerQuestions("2", "1", "n", "d", "4", "1");
         w.host.keyAt(20 * s, Key{'q', 0});
     }},
    {"no pointing device",
     [](GameWorld& w) {
         w.host.pointerPresent = false;
         w.host.type("x1 ");
         w.answerQuestions("2", "1", "n", "n", "4", "1");
         w.host.typeLine("n");
     }},
    {"a quit in a flight",
     [](GameWorld& w) {
         climbToKing(w);
         w.host.quitAfterDrawings(20'000);
     }},
    {"a quit in the King's star frame, which stores the crown",
     [](GameWorld& w) {
         climbToKing(w);
         w.host.steer = [&w](Platform& p) {
             if (!p.graphics.shown() && textShows(p.text, "Bob")) {
                 w.host.requestQuit();
             }
             p.mouse.device.buttons = 1;
             p.mouse.device.x = static_cast<std::int16_t>(w.run.target.left + 25);
             p.mouse.device.y = static_cast<std::int16_t>(w.run.target.top + 8);
         };
     }},
};

// Waits that overrun their deadlines change when the game does things, never what it
// does: the same recording replays on a clock that runs late, and one made on such a
// clock replays on an exact one.
struct ClockPair {
    host::Nanoseconds recordedLate;
    host::Nanoseconds replayedLate;
};
const std::vector<ClockPair> clockPairs = {{0, 0}, {0, 7 * ms}, {3 * ms, 0}};

TEST(RecordingReplayTest, EveryRecordedRunReplaysToTheSameEndOnAnyClock) {
    for (const RecordedRun& run : recordedRuns) {
        for (const ClockPair& clocks : clockPairs) {
            const std::string label = std::string(run.label) + ", late by " +
                                      std::to_string(clocks.recordedLate / ms) + " ms, then " +
                                      std::to_string(clocks.replayedLate / ms) + " ms";
            RunEnd recorded;
            try {
                recorded = recordRun([&](GameWorld& w) {
                    w.host.lateWake = clocks.recordedLate;
                    run.script(w);
                });
            } catch (const ScriptExhausted& error) {
                ADD_FAILURE() << label << ": the recorded run failed: " << error.what();
                continue;
            }
            const RunEnd replayed = replayRun(
                recorded.bytes, [&](GameWorld& w) { w.host.lateWake = clocks.replayedLate; });
            EXPECT_EQ(replayed.verdict.outcome, Outcome::matched)
                << label << ": " << replayed.verdict.line;
            EXPECT_EQ(replayed.titleFiles, recorded.titleFiles) << label;
            EXPECT_EQ(replayed.firstTextRow, recorded.firstTextRow) << label;
        }
    }
}

recording::RecordingSummary summaryOf(const std::string& bytes) {
    std::istringstream in(bytes);
    return recording::summarizeRecording(in);
}

TEST(RecordingReplayTest, AClimbToKingHasACheckPointAtEveryKeyAndLaunch) {
    const RunEnd recorded = recordRun(climbToKing);
    ASSERT_EQ(recorded.titleFiles[1].bytes, "\"Bob\"\r\n");
    const recording::RecordingSummary summary = summaryOf(recorded.bytes);
    EXPECT_FALSE(summary.cutOff);
    EXPECT_GE(summary.checkPoints, 40U); // some 30 keys and 20 launches
    const RunEnd replayed = replayRun(recorded.bytes);
    EXPECT_NE(replayed.verdict.line.find("all its " + std::to_string(summary.checkPoints) +
                                         " check points"),
              std::string::npos)
        << replayed.verdict.line;
    std::printf("climb to King: %zu bytes recorded, %llu check points\n", recorded.bytes.size(),
                static_cast<unsigned long long>(summary.checkPoints));
}

TEST(RecordingReplayTest, TheCrownStoredOnAQuitIsInTheReplaysOwnFolder) {
    const RunEnd recorded = recordRun(recordedRuns.back().script);
    ASSERT_EQ(recorded.titleFiles[1].bytes, "\"Bob\"\r\n");
    const RunEnd replayed = replayRun(recorded.bytes);
    EXPECT_EQ(replayed.verdict.outcome, Outcome::matched) << replayed.verdict.line;
    EXPECT_EQ(replayed.titleFiles[1].bytes, "\"Bob\"\r\n");
}

// The number (from 1) of the first recorded check point the predicate holds for.
std::uint64_t firstCheckPoint(const std::string& bytes,
                              const std::function<bool(const recording::CheckPoint&)>& holds) {
    std::istringstream in(bytes);
    recording::RecordingReader reader(in);
    std::uint64_t number = 0;
    while (const std::optional<recording::Record> record = reader.next()) {
        if (record->kind == recording::RecordKind::check ||
            record->kind == recording::RecordKind::end) {
            ++number;
            if (holds(record->check)) {
                return number;
            }
        }
    }
    return 0;
}

// A game of three targets from the questions on, without the start-up, all missed.
void playThreeMisses(GameWorld& w, float cpuFactor) {
    w.run.cpuFactor = cpuFactor;
    w.host.typeLine("n");
    playSteps(w, Step::askGameOptions);
}

struct PlantedChange {
    const char* label;
    Play script;       // the recorded run's input
    Play recordedPlay; // how the recorded run plays
    Play replayedPlay; // the same with one rule changed
    const char* part;  // what the difference names
    // The first check point where the change can show.
    std::function<bool(const recording::CheckPoint&)> showsFrom;
};

const std::uint32_t blankGraphics = [] {
    const Platform fresh;
    return recording::takeCheckPoint(fresh, {}).graphics;
}();

const std::vector<PlantedChange> plantedChanges = {
    {"a frame's pause", [](GameWorld& w) { w.answerQuestions("3", "4", "n", "d", "3", "5"); },
     [](GameWorld& w) { playThreeMisses(w, 1000); }, [](GameWorld& w) { playThreeMisses(w, 999); },
     "the pauses", [](const recording::CheckPoint& c) { return c.paused != 0; }},
    {"the sky's colour", [](GameWorld& w) { w.host.typeLine("n"); },
     [](GameWorld& w) {
         w.prepareGame(3);
         playSteps(w, Step::playGame);
     },
     [](GameWorld& w) {
         w.prepareGame(3);
         w.run.colours.skyColour = 11;
         playSteps(w, Step::playGame);
     },
     "the graphics screen",
     [](const recording::CheckPoint& c) { return c.graphics != blankGraphics; }},
    {"a title file changed behind the replay's back", climbToKing, playWholeRun,
     [](GameWorld& w) {
         writeFile(lordFile, "\"Mallory\"\r\n");
         playWholeRun(w);
     },
     "the title files", [](const recording::CheckPoint&) { return true; }},
};

TEST(RecordingReplayTest, AChangedRuleIsNamedAtTheFirstCheckPointWhereItShows) {
    for (const PlantedChange& change : plantedChanges) {
        const RunEnd recorded = recordRun(change.script, change.recordedPlay);
        const RunEnd replayed = replayRun(recorded.bytes, {}, change.replayedPlay);
        const std::uint64_t first = firstCheckPoint(recorded.bytes, change.showsFrom);
        ASSERT_GT(first, 0U) << change.label;
        EXPECT_EQ(replayed.verdict.outcome, Outcome::differs) << change.label;
        const std::string& line = replayed.verdict.line;
        EXPECT_NE(line.find("at check point " + std::to_string(first) + ","), std::string::npos)
            << change.label << ": " << line;
        EXPECT_NE(line.find("it differs in " + std::string(change.part)), std::string::npos)
            << change.label << ": " << line;
        EXPECT_NE(line.find(" s into the recorded run (look "), std::string::npos)
            << change.label << ": " << line;
        // The unchanged run replays clean, so the difference is the change's.
        EXPECT_EQ(replayRun(recorded.bytes, {}, change.recordedPlay).verdict.outcome,
                  Outcome::matched)
            << change.label;
    }
}

TEST(RecordingReplayTest, ARecordingCutOffAnywhereReplaysUpToItsEndAndSaysSo) {
    const RunEnd recorded = recordRun(climbToKing);
    const std::size_t headerSize = recording::headerBytes(summaryOf(recorded.bytes).header).size();
    for (std::size_t cut = 0; cut < headerSize; ++cut) {
        std::istringstream in(recorded.bytes.substr(0, cut));
        EXPECT_THROW(recording::summarizeRecording(in), recording::RecordingError) << cut;
    }
    constexpr std::size_t cuts = 40;
    const std::size_t records = recorded.bytes.size() - headerSize;
    for (std::size_t i = 0; i < cuts; ++i) {
        const std::size_t cut = headerSize + records * i / cuts;
        const RunEnd replayed = replayRun(recorded.bytes.substr(0, cut));
        EXPECT_EQ(replayed.verdict.outcome, Outcome::endsEarly)
            << "cut at byte " << cut << ": " << replayed.verdict.line;
        EXPECT_NE(replayed.verdict.line.find("stops short"), std::string::npos)
            << replayed.verdict.line;
    }
    // Without its end record alone, everything else still matched.
    const RunEnd unended = replayRun(recorded.bytes.substr(0, recorded.bytes.size() - 1));
    EXPECT_EQ(unended.verdict.outcome, Outcome::endsEarly);
    EXPECT_EQ(unended.titleFiles, recorded.titleFiles);
}

// A sink that takes this many bytes and then fails, as a full disk does.
class FillingSink : public recording::RecordingSink {
public:
    explicit FillingSink(std::size_t room) : room_(room) {}
    void write(std::string_view bytes) override {
        if (bytes.size() > room_) {
            throw recording::RecordingError("no space left on the device");
        }
        room_ -= bytes.size();
        kept += bytes;
    }
    std::string kept;

private:
    std::size_t room_;
};

TEST(RecordingReplayTest, AFailedWriteStopsTheRecordingAndNotTheGame) {
    FillingSink sink(600);
    {
        const TemporaryFolder folder;
        writeFile(lordFile, "\"Old Lord\"\r\n");
        writeFile(kingFile, "\"Old King\"\r\n");
        GameWorld world;
        climbToKing(world);
        recording::Recorder recorder(world.platform, sink,
                                     {testProgramVersion, world.host.abilities(), titleFilesHere,
                                      [&world] { return world.host.now(); }});
        world.host.recordInto(recorder);
        EXPECT_EQ(runGame(world.run), 0);
        recorder.finish();
        EXPECT_EQ(world.run.score.hits, 10); // the game went on to the King
        ASSERT_TRUE(recorder.failure());
        EXPECT_NE(recorder.failure()->find("no space left"), std::string::npos);
    }
    EXPECT_EQ(replayRun(sink.kept).verdict.outcome, Outcome::endsEarly);
}

TEST(RecordingReplayTest, TheReplayHasTheRecordedHostsAbilities) {
    const RunEnd recorded = recordRun([](GameWorld& w) {
        w.host.pointerPresent = false;
        w.host.blinkAvailable = false;
        w.host.type("x1 ");
        w.answerQuestions("1", "4", "n", "d", "3", "5");
        w.host.typeLine("n");
    });
    TemporaryFolder folder;
    std::istringstream in(recorded.bytes);
    GameWorld world;
    recording::Replayer replayer(
        world.platform, in,
        {testProgramVersion, titleFilesHere, [&world] { return world.host.now(); }, {}});
    EXPECT_EQ(replayer.header().abilities, (recording::HostAbilities{false, true, false}));
    world.host.replayFrom(replayer);
    EXPECT_FALSE(world.host.pointerPresent);
    EXPECT_FALSE(world.host.blinkAvailable);
    EXPECT_TRUE(world.host.graphicsModeAvailable);
}

} // namespace
