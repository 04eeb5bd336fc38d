// The command line's recording options: --record and --replay with their file, --check
// with --replay only, and each bad form with its one line.
#include "platform/startup/command_line.h"
#include "platform/startup/program_start.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// An empty optional means the option was not given, which is not the same as an empty name; the
// parser's fields are compared with these as they stand.
struct RecordingRow {
    const char* name;
    Arguments arguments;
    std::optional<std::string> record;
    std::optional<std::string> replay;
    bool check;
};

TEST(CommandLineRecording, ReadsTheRecordingOptions) {
    // The argument after --record or --replay is its file whatever it looks like: in the last row
    // -f becomes the file's name and does not ask for fullscreen. The row with --check first shows
    // that its need for --replay is judged only after the later arguments are read.
    const RecordingRow rows[] = {
        {"none", {}, {}, {}, false},
        {"--record FILE", {"--record", "run.vlorp"}, "run.vlorp", {}, false},
        {"--record=FILE", {"--record=a b.run"}, "a b.run", {}, false},
        {"--replay FILE", {"--replay", "run.vlorp"}, {}, "run.vlorp", false},
        {"--replay=FILE --check", {"--replay=run", "--check"}, {}, "run", true},
        {"--check before --replay", {"--check", "--replay", "run"}, {}, "run", true},
        {"the last replay wins", {"--replay=a", "--replay=b"}, {}, "b", false},
        {"with other options", {"-m", "--record", "-f"}, "-f", {}, false},
    };
    for (const RecordingRow& row : rows) {
        SCOPED_TRACE(row.name);
        const desktop::CommandLine line = desktop::parseCommandLine(row.arguments);
        EXPECT_EQ(line.recordFile, row.record);
        EXPECT_EQ(line.replayFile, row.replay);
        EXPECT_EQ(line.check, row.check);
    }
}

TEST(CommandLineRecording, RefusesEveryBadFormWithOneLine) {
    // A missing file is told in two ways: with nothing after the option it lacks a value, with a
    // bare = it lacks a file. --check alone or with --record is refused, since there is no replay
    // to check.
    const std::pair<Arguments, const char*> rows[] = {
        {{"--record"}, "option --record needs a value"},
        {{"--record="}, "option --record needs a file"},
        {{"--replay="}, "option --replay needs a file"},
        {{"--check"}, "--check checks a recording: give it with --replay FILE"},
        {{"--check", "--record", "run"}, "--check checks a recording"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot go together"},
        {{"--check=yes", "--replay", "b"}, "option --check takes no value"},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(arguments.front());
        try {
            desktop::parseCommandLine(arguments);
            // Reached only when nothing was thrown; the failure is noted and the remaining rows
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const desktop::CommandLineError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(CommandLineRecording, UsageTellsHowToRecordAndReplay) {
    const std::string usage = desktop::usageText();
    for (const char* option : {"--record=FILE", "--replay=FILE", "--check"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace

namespace {

// A start in a fresh home with shipped title files at hand: a replay names its file from
// the folder the program started in and makes nothing in the player's data folder, where
// a run that plays has the shipped files copied in.
TEST(ProgramStartRecording, AReplayLeavesThePlayersDataFolderAlone) {
    const TemporaryFolder folder;
    const std::filesystem::path shipped = folder.path() / "shipped";
    std::filesystem::create_directories(shipped);
    putFile(shipped / "demi.hi", "\"Shipped Lord\"\r\n");
    putFile(shipped / "god.hi", "\"Shipped King\"\r\n");
    struct Row {
        Arguments arguments;
        bool copiesTheShippedFiles;
    };
    // Only the recording run plays, so only it gets the shipped files. The replays cover a
    // relative and an absolute file name.
    const Row rows[] = {{{"--replay", "runs/a.run", "--check"}, false},
                        {{"--replay=/somewhere/b.run"}, false},
                        {{"--record", "c.run"}, true}};
    int home = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.front());
        desktop::ProgramFacts facts;
        facts.arguments = row.arguments;
        // Each row gets a home of its own, home1 to home3, so files copied in for one row cannot
        // be found by the next.
        facts.environment.home = folder.path() / ("home" + std::to_string(++home));
        std::filesystem::create_directories(facts.environment.home);
        facts.current = folder.path() / "started-here";
        facts.shippedCandidates = {shipped};
        facts.titleFiles = {"demi.hi", "god.hi"};
        std::ostringstream out;
        std::ostringstream err;
        desktop::ProgramStart start;
        // An empty result means the game may go on. A status here would mean the start ended
        // early, with no plan worth looking at, so the whole test stops.
        ASSERT_FALSE(desktop::startProgram(facts, out, err, start).has_value()) << err.str();
        const std::filesystem::path dataFolder = start.plan.dataFolder.path;
        EXPECT_EQ(std::filesystem::exists(dataFolder / "demi.hi"), row.copiesTheShippedFiles)
            << dataFolder;
        // The relative name must have been made absolute by now; the other one already is. Of the
        // two replays only the first ends in --check.
        if (start.replayFile) {
            EXPECT_TRUE(start.replayFile->is_absolute());
            EXPECT_EQ(start.check, row.arguments.back() == "--check");
        }
        if (start.recordFile) {
            EXPECT_EQ(*start.recordFile, facts.current / "c.run");
        }
    }
}

} // namespace
