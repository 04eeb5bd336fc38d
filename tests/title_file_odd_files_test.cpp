// Odd things in a title file's place (a folder, a FIFO, a device) and very long files:
// reading takes only the first 64 KiB of a regular file and never opens anything else, so
// start-up and a ceremony end in their own failure message instead of hanging.
#include "platform/errors.h"
#include "tests/game_fixture.h"
#include "tests/title_test_support.h"
#include "titles/title_files.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Ends the test program if a read blocks, instead of letting the test hang.
class HangGuard {
public:
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

struct OddFileCase {
    const char* label;
    void (*place)(const char* fileName);
    bool writtenOver; // whether a write is tried too (never over a device)
};

const std::vector<OddFileCase> oddFiles = {
    {"a folder", [](const char* name) { fs::create_directory(name); }, true},
    {"a FIFO", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0644), 0); }, true},
    {"a link to a FIFO",
     [](const char* name) {
         ASSERT_EQ(::mkfifo("pipe", 0644), 0);
         fs::create_symlink("pipe", name);
     },
     true},
    {"a link to /dev/zero", [](const char* name) { fs::create_symlink("/dev/zero", name); }, false},
    {"a link to /dev/null", [](const char* name) { fs::create_symlink("/dev/null", name); }, false},
};

TEST(TitleFileOddFiles, AreNeitherReadNorWrittenOver) {
    const HangGuard guard;
    for (const OddFileCase& row : oddFiles) {
        const TemporaryFolder folder;
        row.place(lordFile);
        const fs::file_type before = fs::status(lordFile).type();
        EXPECT_THROW(readTitleHolderName(lordFile), PlatformError) << row.label;
        if (row.writtenOver) {
            EXPECT_THROW(writeTitleHolderName(lordFile, "Alice"), PlatformError) << row.label;
        }
        EXPECT_EQ(fs::status(lordFile).type(), before) << row.label << ": still in its place";
    }
}

TEST(TitleFileOddFiles, OnlyTheFirst64KiBOfAFileAreRead) {
    const TemporaryFolder folder;
    constexpr std::size_t limit = 64 * 1024;
    const struct {
        const char* label;
        std::string bytes;
        std::string field;
    } cases[] = {
        {"a quoted name running past the bound is cut there", "\"" + std::string(100000, 'q'),
         std::string(limit - 1, 'q')},
        {"an unquoted name running past the bound is cut there", std::string(100000, 'u'),
         std::string(limit, 'u')},
        {"a name that ends at the bound is whole", std::string(limit, 'w') + ",more",
         std::string(limit, 'w')},
        {"what follows the bound is not read", std::string(limit, ' ') + "\"Hidden\"", ""},
    };
    for (const auto& row : cases) {
        putFile(lordFile, row.bytes);
        if (row.field.empty()) {
            EXPECT_THROW(readTitleHolderName(lordFile), PlatformError) << row.label;
            continue;
        }
        EXPECT_EQ(readTitleHolderName(lordFile), row.field) << row.label;
    }
}

TEST(TitleFileOddFiles, AHugeSparseFileIsReadWithoutFillingTheMemory) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Alice");
    fs::resize_file(lordFile, 2ULL << 30); // 2 GiB of NUL bytes, without taking the disk
    // Read in a child, whose peak of memory the system reports when it ends.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(readTitleHolderName(lordFile) == "Alice" ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the file reads as the name before its NUL bytes";
    constexpr long peakLimitKiB = 512 * 1024;
    EXPECT_LT(usage.ru_maxrss, peakLimitKiB) << "peak memory of the read, in KiB";
}

class TitleFileOddFilesInGame : public GameTest {};

TEST_F(TitleFileOddFilesInGame, AtStartUpAFifoIsTheMissingFilesFailure) {
    const HangGuard guard;
    fs::remove(kingFile);
    ASSERT_EQ(::mkfifo(kingFile, 0644), 0);
    host.type("x1 ");
    EXPECT_EQ(runGame(run), 0);
    EXPECT_EQ(textRow(platform.text, 1), "Missing files: You don't have demi.hi and god.hi!");
}

TEST_F(TitleFileOddFilesInGame, InACeremonyAFifoIsTheGamePhaseFailure) {
    const HangGuard guard;
    shootEveryTarget();
    const auto shoot = host.steer;
    bool replaced = false;
    host.steer = [&](Platform& p) {
        shoot(p);
        if (!replaced && run.score.launched >= 1) { // start-up has read the files
            replaced = true;
            fs::remove(lordFile);
            ASSERT_EQ(::mkfifo(lordFile, 0644), 0);
        }
    };
    host.type("x1 ");
    answerQuestions("10", "4", "n", "d", "3", "5");
    host.type("k"); // takes the challenge
    host.typeLine("Alice");
    EXPECT_EQ(runGame(run), 0);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(textRow(platform.text, 1),
              "Stupid error: Something has occured that's not supposed to happen.");
    EXPECT_EQ(fs::status(lordFile).type(), fs::file_type::fifo) << "the FIFO is left alone";
}

} // namespace
