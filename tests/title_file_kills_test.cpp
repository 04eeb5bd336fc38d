// Writes of a title file stopped by SIGKILL after each of their steps, in a folder of the
// player's and in a shared scores folder: the file always reads as the old name or the new
// one, and the next write leaves nothing but the title files. Also what earlier writes
// left, a link planted under the temporary name, and games writing or resetting the file
// at the same time while another game reads it.
#include "tests/player_process.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "tests/title_writers.h"
#include "titles/title_files.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Steps = std::vector<files::WriteStep>;

const char* const stepNames[] = {
    "folderLocked",     "leftoversRemoved", "temporaryCreated", "contentWritten",
    "modeAndGroupKept", "temporaryFlushed", "renamedIntoPlace", "folderFlushed",
    "recordWritten",    "fileTruncated",    "fileFlushed",
};

const char* nameOf(files::WriteStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < std::size(stepNames) ? stepNames[index] : "?";
}

} // namespace

// Steps in failure messages by their names.
namespace files {
void PrintTo(WriteStep step, std::ostream* out) {
    *out << nameOf(step);
}
} // namespace files

namespace {

const std::string oldName = "The Old Lord of Vlorp";
const std::string newName = "Al";
const std::set<std::string> titleFilesOnly = {lordFile, kingFile};

// A folder of the player's holding both title files; a shared one is closed to the player.
void prepareFolder(const fs::path& folder, bool shared) {
    putFile(lordFile, "\"" + oldName + "\"\r\n");
    putFile(kingFile, "\"The Old King\"\r\n");
    handToPlayer(folder);
    ::chmod(folder.c_str(), shared ? 0555 : 0755);
}

// The steps a whole write takes, seen by the player's write in a child.
Steps stepsOfAWrite() {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const ChildEnd end = runInChild(true, [&] {
        writeTitleHolderNameStepByStep(lordFile, newName, [&](files::WriteStep step) {
            const auto byte = static_cast<unsigned char>(step);
            // A step that does not get through shows as a step missing from the steps.
            const ssize_t sent = ::write(channel[1], &byte, 1);
            static_cast<void>(sent);
        });
    });
    ::close(channel[1]);
    Steps steps;
    unsigned char byte = 0;
    while (::read(channel[0], &byte, 1) == 1) {
        steps.push_back(static_cast<files::WriteStep>(byte));
    }
    ::close(channel[0]);
    EXPECT_EQ(end, ChildEnd::succeeded) << "the whole write " << describe(end);
    return steps;
}

struct KillCase {
    const char* label;
    bool shared;
    Steps steps;                  // the write's steps, in order
    files::WriteStep newNameFrom; // from this step on, the file holds the new name
};

const std::vector<KillCase> killCases = {
    {"replace in the player's folder",
     false,
     {files::WriteStep::folderLocked, files::WriteStep::leftoversRemoved,
      files::WriteStep::temporaryCreated, files::WriteStep::contentWritten,
      files::WriteStep::modeAndGroupKept, files::WriteStep::temporaryFlushed,
      files::WriteStep::renamedIntoPlace, files::WriteStep::folderFlushed},
     files::WriteStep::renamedIntoPlace},
    {"write in place in a shared folder",
     true,
     {files::WriteStep::folderLocked, files::WriteStep::leftoversRemoved,
      files::WriteStep::recordWritten, files::WriteStep::fileTruncated,
      files::WriteStep::fileFlushed},
     files::WriteStep::recordWritten},
};

TEST(TitleFileKills, AKillAfterAnyStepLeavesAWholeNameAndNoStrayFile) {
    for (const KillCase& row : killCases) {
        {
            const TemporaryFolder folder;
            prepareFolder(folder.path(), row.shared);
            EXPECT_EQ(stepsOfAWrite(), row.steps) << row.label << ": the steps of a write";
            ::chmod(folder.path().c_str(), 0755);
        }
        bool newNameSeen = false;
        for (const files::WriteStep killedAfter : row.steps) {
            const std::string label =
                std::string(row.label) + ", killed after " + nameOf(killedAfter);
            const TemporaryFolder folder;
            prepareFolder(folder.path(), row.shared);
            newNameSeen = newNameSeen || killedAfter == row.newNameFrom;

            const ChildEnd killed = runInChild(true, [&] {
                writeTitleHolderNameStepByStep(lordFile, newName, [&](files::WriteStep step) {
                    if (step == killedAfter) {
                        ::raise(SIGKILL);
                    }
                });
            });
            EXPECT_EQ(killed, ChildEnd::killed) << label << ": the write " << describe(killed);
            EXPECT_EQ(readTitleHolderName(lordFile), newNameSeen ? newName : oldName) << label;

            const ChildEnd next = runInChild(true, [] { writeTitleHolderName(lordFile, "Bob"); });
            EXPECT_EQ(next, ChildEnd::succeeded) << label << ": the next write " << describe(next);
            EXPECT_EQ(fileBytes(lordFile), "\"Bob\"\r\n") << label;
            EXPECT_EQ(folderEntries(folder.path()), titleFilesOnly)
                << label << ": after the next write";
            ::chmod(folder.path().c_str(), 0755);
        }
    }
}

TEST(TitleFileKills, TheNextWriteRemovesWhatEarlierWritesLeft) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Old\"\r\n");
    putFile(kingFile, "\"Old King\"\r\n");
    // Left by killed writes: this game's hidden file, and the files earlier games named
    // after the title file and their process.
    for (const char* leftover : {".demi.hi.new", "demi.hi.tmp-4242-0", "demi.hi.tmp-17-12"}) {
        putFile(leftover, "\"Half");
    }
    // Not the writes' own: kept.
    for (const char* other : {"demi.hi.bak", "demi.hi.tmp-notes", ".god.hi.keep"}) {
        putFile(other, "mine");
    }
    writeTitleHolderName(lordFile, "Alice");
    EXPECT_EQ(fileBytes(lordFile), "\"Alice\"\r\n");
    EXPECT_EQ(folderEntries(folder.path()),
              (std::set<std::string>{lordFile, kingFile, "demi.hi.bak", "demi.hi.tmp-notes",
                                     ".god.hi.keep"}));
}

TEST(TitleFileKills, ALinkPlantedUnderTheTemporaryNameIsNotWrittenThrough) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Old\"\r\n");
    putFile("victim", "not a title file");
    fs::create_symlink("victim", ".demi.hi.new");
    fs::create_symlink("nowhere", ".god.hi.new"); // a link to a file not there yet
    writeTitleHolderName(lordFile, "Alice");
    writeTitleHolderName(kingFile, "Bob");
    EXPECT_EQ(fileBytes("victim"), "not a title file");
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(fileBytes(lordFile), "\"Alice\"\r\n");
    EXPECT_EQ(fileBytes(kingFile), "\"Bob\"\r\n");
    EXPECT_FALSE(fs::is_symlink(lordFile));
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{lordFile, kingFile, "victim"}));
}

// Runs the write in a child process of its own and ends it with the write's outcome.
template <typename Write>
pid_t startGameWriting(Write write) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            write();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    return child;
}

bool endedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the title file over and over in a process of its own until stopped, counting
// the reads that find no name.
class PollingReader {
public:
    explicit PollingReader(const char* fileName) {
        if (::pipe(stop_) != 0 || ::pipe(result_) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(stop_[1]);
            ::close(result_[0]);
            long failed = 0;
            long reads = 0;
            pollfd stop{stop_[0], POLLIN, 0};
            while (::poll(&stop, 1, 0) == 0) {
                try {
                    readTitleHolderName(fileName);
                } catch (const PlatformError&) {
                    ++failed;
                }
                ++reads;
            }
            const long counts[] = {reads, failed};
            ::_exit(::write(result_[1], counts, sizeof counts) == sizeof counts ? 0 : 1);
        }
        ::close(stop_[0]);
        ::close(result_[1]);
    }
    ~PollingReader() {
        if (child_ > 0) {
            stop();
        }
    }
    PollingReader(const PollingReader&) = delete;
    PollingReader& operator=(const PollingReader&) = delete;

    // Stops the reader; how many reads it made, and how many found no name.
    std::pair<long, long> stop() {
        long counts[] = {0, -1};
        ::close(stop_[1]);
        if (::read(result_[0], counts, sizeof counts) != sizeof counts) {
            counts[1] = -1;
        }
        ::close(result_[0]);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        return {counts[0], counts[1]};
    }

private:
    int stop_[2] = {-1, -1};
    int result_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST(TitleFileKills, GamesWritingAtOnceEachLeaveAWholeFileThatAReaderAlwaysFinds) {
    const struct {
        const TitleWriter& writer;
        int games;
        int writesEach;
    } cases[] = {
        {titleWriters[0], 4, 40}, {titleWriters[0], 8, 20}, {titleWriters[1], 2, 20},
        {titleWriters[1], 4, 20}, {titleWriters[1], 8, 20},
    };
    for (const auto& row : cases) {
        const std::string label =
            std::string(row.writer.label) + ", " + std::to_string(row.games) + " at once";
        const TemporaryFolder folder;
        putFile(lordFile, "\"Old\"\r\n");
        PollingReader reader(lordFile);
        std::vector<pid_t> children;
        for (int game = 0; game < row.games; ++game) {
            children.push_back(startGameWriting([&row, game] {
                for (int write = 0; write < row.writesEach; ++write) {
                    row.writer.write(lordFile, "Game " + std::to_string(game));
                }
            }));
        }
        int failedGames = 0;
        for (const pid_t child : children) {
            failedGames += endedWell(child) ? 0 : 1;
        }
        const auto [reads, readsWithoutAName] = reader.stop();
        EXPECT_EQ(failedGames, 0) << label << ": every write of every game succeeds";
        EXPECT_GT(reads, 0) << label;
        EXPECT_EQ(readsWithoutAName, 0)
            << label << ": reads that found no name, of " << reads << " made meanwhile";
        const std::string bytes = fileBytes(lordFile);
        bool oneWholeName = false;
        for (int game = 0; game < row.games; ++game) {
            oneWholeName = oneWholeName || bytes == "\"Game " + std::to_string(game) + "\"\r\n";
        }
        EXPECT_TRUE(oneWholeName) << label << ": " << bytes;
        EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{lordFile}) << label;
    }
}

TEST(TitleFileKills, AWriteThatWaitsForAnotherGamesWriteComesLastAndWins) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Old\"\r\n");
    int inside[2];
    int resume[2];
    ASSERT_EQ(::pipe(inside), 0);
    ASSERT_EQ(::pipe(resume), 0);
    // The first game stops inside its write, its temporary file made, until told to go on.
    const pid_t first = startGameWriting([&] {
        writeTitleHolderNameStepByStep(lordFile, "First", [&](files::WriteStep step) {
            char byte = 0;
            if (step == files::WriteStep::temporaryCreated &&
                (::write(inside[1], "x", 1) != 1 || ::read(resume[0], &byte, 1) != 1)) {
                ::_exit(2);
            }
        });
    });
    ::close(inside[1]);
    ::close(resume[0]);
    char byte = 0;
    ASSERT_EQ(::read(inside[0], &byte, 1), 1) << "the first game stops inside its write";
    const pid_t second = startGameWriting([] { writeTitleHolderName(lordFile, "Second"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // it comes to the wait
    ASSERT_EQ(::write(resume[1], "x", 1), 1);
    EXPECT_TRUE(endedWell(first)) << "the first game's write";
    EXPECT_TRUE(endedWell(second)) << "the second game's write";
    EXPECT_EQ(fileBytes(lordFile), "\"Second\"\r\n");
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{lordFile});
    for (const int end : {inside[0], resume[1]}) {
        ::close(end);
    }
}

} // namespace
