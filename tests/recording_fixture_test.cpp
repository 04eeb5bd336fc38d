// A recording kept in the tree, a climb to King with hits, misses and typed names, made
// when the fixture was last refreshed: every build must replay it at every check point,
// so a changed rule (a pause, a colour, a text, a draw of the random source) shows as a
// difference, and a change of the format that older files cannot follow shows too.
// VLORP_REFRESH_FIXTURES=1 records it anew.
#include "tests/picture_fixture.h"
#include "tests/recording_support.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::filesystem::path recordingFixturePath() {
    return pictureFixturePath("climb_to_king").replace_extension(".run");
}

// A first game at a speed between whole frames' waits, with targets hit early, hit late
// and missed; then a perfect
// game at speed 2 and the climb, every target shot at once; names typed with a slip
// taken back.
void climbWithMisses(GameWorld& world) {
    world.host.steer = [&world](Platform& p) {
        const Run& run = world.run;
        const int launched = static_cast<int>(run.score.launched);
        bool shoot = true;
        if (run.options.targetTotal == 6) {
            shoot = launched % 3 == 0 || (launched % 3 == 1 && run.target.left > 300);
        }
        p.mouse.device.buttons = shoot ? 1 : 0;
        p.mouse.device.x = static_cast<std::int16_t>(run.target.left + 25);
        p.mouse.device.y = static_cast<std::int16_t>(run.target.top + 8);
    };
    world.host.type("x1 ");
    world.answerQuestions("6", "3.0005", "y", "n", "7", "4");
    world.host.typeLine("y");
    world.answerQuestions("10", "2", "n", "d", "2", "9");
    world.host.type("k");
    world.host.typeLine("Alixe\b\bce");
    world.host.type(" ");
    world.host.typeLine("Bob");
    world.host.type(" ");
}

TEST(RecordingFixtureTest, TheKeptRecordingReplaysAtEveryCheckPoint) {
    if (std::getenv("VLORP_REFRESH_FIXTURES") != nullptr) {
        const RunEnd recorded = recordRun(climbWithMisses);
        std::ofstream(recordingFixturePath(), std::ios::binary) << recorded.bytes;
    }
    std::ifstream in(recordingFixturePath(), std::ios::binary);
    ASSERT_TRUE(in) << recordingFixturePath();
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const RunEnd replayed = replayRun(bytes);
    EXPECT_EQ(replayed.verdict.outcome, recording::ReplayVerdict::Outcome::matched)
        << replayed.verdict.line;
    EXPECT_EQ(replayed.titleFiles[0].bytes, "\"Alice\"\r\n");
    EXPECT_EQ(replayed.titleFiles[1].bytes, "\"Bob\"\r\n");
}

} // namespace
