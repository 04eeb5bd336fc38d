// Writes of a title file stopped by SIGKILL after each of their steps, in a folder of the
// player's and in a shared scores folder: the file always reads as the old name or the new
// one, and the next write leaves nothing but the title files. Also what earlier writes
// left, a link planted under the temporary name, and games writing at the same time.
#include "tests/player_process.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "titles/title_file_writing.h"
#include "titles/title_files.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Steps = std::vector<TitleWriteStep>;

const char* const stepNames[] = {
    "folderLocked",     "leftoversRemoved", "temporaryCreated", "nameWritten",
    "modeAndGroupKept", "temporaryFlushed", "renamedIntoPlace", "folderFlushed",
    "recordWritten",    "fileTruncated",    "fileFlushed",
};

const char* nameOf(TitleWriteStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < std::size(stepNames) ? stepNames[index] : "?";
}

} // namespace

// Steps in failure messages by their names.
void PrintTo(TitleWriteStep step, std::ostream* out) {
    *out << nameOf(step);
}

namespace {

const std::string oldName = "The Old Lord of Vlorp";
const std::string newName = "Al";
const std::set<std::string> titleFilesOnly = {lordFile, kingFile};

std::set<std::string> folderEntries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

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
        writeTitleHolderNameStepByStep(lordFile, newName, [&](TitleWriteStep step) {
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
        steps.push_back(static_cast<TitleWriteStep>(byte));
    }
    ::close(channel[0]);
    EXPECT_EQ(end, ChildEnd::succeeded) << "the whole write " << describe(end);
    return steps;
}

struct KillCase {
    const char* label;
    bool shared;
    Steps steps;                // the write's steps, in order
    TitleWriteStep newNameFrom; // from this step on, the file holds the new name
};

const std::vector<KillCase> killCases = {
    {"replace in the player's folder",
     false,
     {TitleWriteStep::folderLocked, TitleWriteStep::leftoversRemoved,
      TitleWriteStep::temporaryCreated, TitleWriteStep::nameWritten,
      TitleWriteStep::modeAndGroupKept, TitleWriteStep::temporaryFlushed,
      TitleWriteStep::renamedIntoPlace, TitleWriteStep::folderFlushed},
     TitleWriteStep::renamedIntoPlace},
    {"write in place in a shared folder",
     true,
     {TitleWriteStep::folderLocked, TitleWriteStep::leftoversRemoved, TitleWriteStep::recordWritten,
      TitleWriteStep::fileTruncated, TitleWriteStep::fileFlushed},
     TitleWriteStep::recordWritten},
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
        for (const TitleWriteStep killedAfter : row.steps) {
            const std::string label =
                std::string(row.label) + ", killed after " + nameOf(killedAfter);
            const TemporaryFolder folder;
            prepareFolder(folder.path(), row.shared);
            newNameSeen = newNameSeen || killedAfter == row.newNameFrom;

            const ChildEnd killed = runInChild(true, [&] {
                writeTitleHolderNameStepByStep(lordFile, newName, [&](TitleWriteStep step) {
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

TEST(TitleFileKills, GamesWritingAtOnceEachLeaveAWholeFile) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Old\"\r\n");
    constexpr int games = 4;
    constexpr int writesEach = 40;
    std::vector<pid_t> children;
    for (int game = 0; game < games; ++game) {
        children.push_back(startGameWriting([game] {
            for (int write = 0; write < writesEach; ++write) {
                writeTitleHolderName(lordFile, "Game " + std::to_string(game));
            }
        }));
    }
    for (const pid_t child : children) {
        EXPECT_TRUE(endedWell(child)) << "every write of every game succeeds";
    }
    const std::string bytes = fileBytes(lordFile);
    bool oneWholeName = false;
    for (int game = 0; game < games; ++game) {
        oneWholeName = oneWholeName || bytes == "\"Game " + std::to_string(game) + "\"\r\n";
    }
    EXPECT_TRUE(oneWholeName) << bytes;
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{lordFile});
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
        writeTitleHolderNameStepByStep(lordFile, "First", [&](TitleWriteStep step) {
            char byte = 0;
            if (step == TitleWriteStep::temporaryCreated &&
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
