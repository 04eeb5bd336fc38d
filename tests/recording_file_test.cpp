// The recording's file: made new, never over a file that is there, refused with one line
// where it cannot be made, and written record by record, so a game killed part way leaves
// a file that replays up to the kill.
#include "platform/recording/recording_file.h"
#include "platform/recording/replay_folder.h"
#include "tests/player_process.h"
#include "tests/recording_support.h"
#include "tests/title_test_support.h"
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Outcome = recording::ReplayVerdict::Outcome;

// Reads the file back by its path while the recording object is still open. Bytes held in a buffer
// until closing would leave the first comparison with an empty file, and a write that began again
// at the start would fail the second.
TEST(RecordingFileTest, EachWriteIsInTheFileAtOnce) {
    const TemporaryFolder folder;
    recording::NewRecordingFile file("run.vlorp");
    file.write("VLORP");
    EXPECT_EQ(fileBytes("run.vlorp"), "VLORP");
    file.write(" run\n");
    EXPECT_EQ(fileBytes("run.vlorp"), "VLORP run\n");
}

TEST(RecordingFileTest, AFileThatIsThereIsNeverWrittenOver) {
    const TemporaryFolder folder;
    // The contents are compared once more after the refusal, since opening with truncation would
    // empty the file even if an error followed.
    putFile("run.vlorp", "the player's own");
    try {
        recording::NewRecordingFile file("run.vlorp");
        FAIL() << "opened";
    } catch (const recording::RecordingError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot record into run.vlorp: it is there already, and a recording never "
                  "replaces a file");
    }
    EXPECT_EQ(fileBytes("run.vlorp"), "the player's own");
}

TEST(RecordingFileTest, AFolderMissingOrClosedToThePlayerIsOneLine) {
    const TemporaryFolder folder;
    try {
        recording::NewRecordingFile file("nowhere/run.vlorp");
        FAIL() << "opened";
    } catch (const recording::RecordingError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot record into nowhere/run.vlorp: No such file or directory");
    }
    // Mode 0555 lets the folder be entered and listed, but nothing can be created in it.
    fs::create_directory("closed");
    ::chmod("closed", 0555);
    handToPlayer(folder.path());
    const ChildEnd end = runInChild(true, [] {
        try {
            recording::NewRecordingFile file("closed/run.vlorp");
        } catch (const recording::RecordingError& error) {
            // The child tells its result by how it ends: the expected text becomes a
            // PlatformError, which the parent looks for. A different text, or a recording that
            // opens, ends the child another way.
            if (std::string(error.what()) ==
                "cannot record into closed/run.vlorp: Permission denied") {
                throw PlatformError(error.what());
            }
        }
    });
    EXPECT_EQ(end, ChildEnd::failedWithPlatformError);
    EXPECT_FALSE(fs::exists("closed/run.vlorp"));
}

TEST(RecordingFileTest, AGameKilledPartWayLeavesAFileThatReplaysUpToTheKill) {
    std::string bytes;
    {
        // The folder lasts only for this block, so the bytes are copied out before it goes.
        const TemporaryFolder folder;
        writeFile(lordFile, "\"Old Lord\"\r\n");
        writeFile(kingFile, "\"Old King\"\r\n");
        // The game runs in a child because the SIGKILL below ends the whole process that raises
        // it.
        const ChildEnd end = runInChild(false, [] {
            GameWorld world;
            world.shootEveryTarget();
            world.host.type("x1 ");
            world.answerQuestions("10", "4", "n", "d", "3", "5");
            recording::NewRecordingFile file("run.vlorp");
            recording::Recorder recorder(world.platform, file,
                                         {testProgramVersion, world.host.abilities(),
                                          titleFilesHere, [&world] { return world.host.now(); }});
            world.host.recordInto(recorder);
            // The hook is copied before it is replaced, as the new one calls it. Calling
            // world.host.steer from inside the new hook would call itself without end.
            const auto steer = world.host.steer;
            world.host.steer = [&world, steer](Platform& p) {
                steer(p);
                // Five hits of ten targets. SIGKILL cannot be caught, so no destructor or closing
                // write runs, and the file holds just what had been written by then.
                if (world.run.score.hits == 5) {
                    std::raise(SIGKILL); // in the middle of the game
                }
            };
            runGame(world.run);
        });
        ASSERT_EQ(end, ChildEnd::killed);
        bytes = fileBytes("run.vlorp");
    }
    std::istringstream in(bytes);
    const recording::RecordingSummary summary = recording::summarizeRecording(in);
    EXPECT_TRUE(summary.cutOff);
    // Guards against an empty success: a file with hardly a check point would leave the replay
    // little to compare.
    EXPECT_GT(summary.checkPoints, 10U);
    const RunEnd replayed = replayRun(bytes);
    EXPECT_EQ(replayed.verdict.outcome, Outcome::endsEarly) << replayed.verdict.line;
    // The verdict must name the same count as the summary, so no surviving check point went
    // uncompared.
    EXPECT_NE(replayed.verdict.line.find("matched its " + std::to_string(summary.checkPoints) +
                                         " check points"),
              std::string::npos)
        << replayed.verdict.line;
}

} // namespace

namespace {

TEST(ReplayFolderTest, HoldsTheRecordedTitleFilesUntilTheReplayEnds) {
    const TemporaryFolder folder;
    // Declared outside the block so that the path can still be tested once the folder object is
    // gone.
    fs::path kept;
    {
        const recording::ReplayFolder replayFolder(
            {{lordFile, true, "\"Recorded Lord\"\r\n"}, {kingFile, false, ""}});
        kept = replayFolder.path();
        EXPECT_EQ(fileBytes(kept / lordFile), "\"Recorded Lord\"\r\n");
        EXPECT_FALSE(fs::exists(kept / kingFile));
        EXPECT_EQ(kept.parent_path(), fs::temp_directory_path());
        // Adds a file the folder object did not make, so the removal must clear whatever the
        // replay left there too.
        putFile(kept / kingFile, "\"Crowned in the replay\"\r\n");
    }
    EXPECT_FALSE(fs::exists(kept));
}

} // namespace
