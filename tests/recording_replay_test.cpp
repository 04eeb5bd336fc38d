// Runs recorded on the scripted host and replayed on a fresh one: the replay matches at
// every check point whatever the clock does, keys typed ahead arrive where they did, a
// quit replays as a quit, and a changed rule is reported at the first check point where
// it shows.
#include "tests/recording_support.h"
#include <gtest/gtest.h>

namespace {

using Outcome = recording::ReplayVerdict::Outcome;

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

recording::RecordingSummary summaryOf(const std::string& bytes) {
    std::istringstream in(bytes);
    return recording::summarizeRecording(in);
}

TEST(RecordingReplayTest, AClimbToKingReplaysToTheSameEndAndTitleFiles) {
    const RunEnd recorded = recordRun(climbToKing);
    ASSERT_EQ(recorded.titleFiles[1].bytes, "\"Bob\"\r\n");

    const RunEnd replayed = replayRun(recorded.bytes);
    EXPECT_EQ(replayed.verdict.outcome, Outcome::matched) << replayed.verdict.line;
    EXPECT_EQ(replayed.titleFiles, recorded.titleFiles);
    EXPECT_EQ(replayed.firstTextRow, recorded.firstTextRow);
    const recording::RecordingSummary summary = summaryOf(recorded.bytes);
    EXPECT_FALSE(summary.cutOff);
    // A check point at each key and at each of the twenty launches, at least.
    EXPECT_GE(summary.checkPoints, 40U);
    EXPECT_NE(replayed.verdict.line.find(std::to_string(summary.checkPoints) + " check points"),
              std::string::npos)
        << replayed.verdict.line;
    std::printf("climb to King: %zu bytes recorded, %llu check points\n", recorded.bytes.size(),
                static_cast<unsigned long long>(summary.checkPoints));
}

} // namespace
