// The title files on disk: the exact bytes written, names read back, the read failures,
// and writes that cannot complete, which must leave the old file as it was.
#include "platform/errors.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "titles/title_files.h"
#include <climits>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// status follows links, so for a link this gives the permissions of the file it ends at.
fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// These are 16 bytes, more than the limit of 8 set in the out-of-room test, so there the file has
// to be put in place before the limit is lowered.
const std::string oldLord = "\"The Old Lord\"\r\n";

struct NameCase {
    const char* label;
    std::string name;
};

// All the names go through one file in turn, so each write after the first also replaces the
// previous name. The empty name is stored as two quotes and reads back as empty, whereas a file
// without any bytes is a read failure.
TEST(TitleFiles, WritesTheQuotedNameAndReadsItBack) {
    const TemporaryFolder folder;
    const std::vector<NameCase> names = {
        {"plain name", "Alice"},
        {"empty name", ""},
        {"name with a comma", "Smith, Bob"},
        {"blanks around the name", "  Alice  "},
        {"8-bit characters", "J\x94rg \xE1"},
        {"longest typed answer", std::string(255, 'x')},
    };
    for (const NameCase& row : names) {
        writeTitleHolderName(lordFile, row.name);
        EXPECT_EQ(fileBytes(lordFile), "\"" + row.name + "\"\r\n") << row.label;
        EXPECT_EQ(readTitleHolderName(lordFile), row.name) << row.label;
    }
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{lordFile})
        << "only the title file is left in the folder";
}

// The writer does not escape quotes, and the reader stops at the second one: the stored "Al"ice"
// comes back as Al.
TEST(TitleFiles, ANameWithAnInnerQuoteIsWrittenUnchangedAndReadsBackCut) {
    const TemporaryFolder folder;
    writeTitleHolderName(kingFile, "Al\"ice");
    EXPECT_EQ(fileBytes(kingFile), "\"Al\"ice\"\r\n");
    EXPECT_EQ(readTitleHolderName(kingFile), "Al");
}

// The new content is only 6 bytes, so writing over the start of the old file without cutting it
// would leave the second line behind.
TEST(TitleFiles, ReplacingALongerFileLeavesNothingOfIt) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"A much longer name than the new one\"\r\nand a second line\r\n");
    writeTitleHolderName(lordFile, "Al");
    EXPECT_EQ(fileBytes(lordFile), "\"Al\"\r\n");
}

TEST(TitleFiles, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    const TemporaryFolder folder;
    putFile(lordFile, oldLord);
    // Mode 0600 differs from the 0644 a new file gets under umask 022, so a replacement that lost
    // the old mode would be noticed under that umask.
    fs::permissions(lordFile, fs::perms::owner_read | fs::perms::owner_write);
    writeTitleHolderName(lordFile, "Alice");
    EXPECT_EQ(permissionsOf(lordFile), fs::perms::owner_read | fs::perms::owner_write);

    // The umask belongs to the whole process, so it is fixed for this one write and put back
    // before the check. The new file's expected mode is 0666 without the 022 bits, which is 0644.
    const mode_t previousUmask = ::umask(022);
    writeTitleHolderName(kingFile, "Bob");
    ::umask(previousUmask);
    EXPECT_EQ(permissionsOf(kingFile), fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_read);
}

// Two different names are used so that swapped files or fields would fail.
TEST(TitleFiles, ReadsTheLordFromDemiAndTheKingFromGod) {
    const TemporaryFolder folder;
    putFile(lordFile, "\"Alice\"\r\n");
    putFile(kingFile, "\"Bob\"\r\n");
    const TitleHolders holders = readTitleHolders();
    EXPECT_EQ(holders.lordName, "Alice");
    EXPECT_EQ(holders.kingName, "Bob");
}

TEST(TitleFiles, ReadFailuresThrow) {
    const TemporaryFolder folder;
    putFile("empty.hi", "");
    putFile("blanks.hi", "    ");
    fs::create_directory("folder.hi");
    for (const char* fileName : {"missing.hi", "empty.hi", "blanks.hi", "folder.hi"}) {
        EXPECT_THROW(readTitleHolderName(fileName), PlatformError) << fileName;
    }
}

TEST(TitleFiles, ReadingTheHoldersStopsAtAMissingDemi) {
    const TemporaryFolder folder;
    try {
        readTitleHolders();
        // FAIL leaves the test at once, so the second half runs only if the first read threw.
        FAIL() << "reading without demi.hi and god.hi succeeded";
    } catch (const PlatformError& error) {
        // Both files are missing here, so the name in the message is what tells which one was read
        // first.
        EXPECT_NE(std::string(error.what()).find(lordFile), std::string::npos)
            << "the failure should come from demi.hi, which is read first: " << error.what();
    }
    putFile(lordFile, "\"Alice\"\r\n");
    EXPECT_THROW(readTitleHolders(), PlatformError) << "god.hi is missing";
}

// Lowers the largest file this process may write, so that a write runs out of room the
// way it does on a full disk (the write fails with EFBIG instead of a signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of SIGXFSZ ends the process; with it ignored, the oversized write
        // returns an error the code can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        // The handler comes back after the limit, so the signal is never deadly while the lowered
        // limit still applies.
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another guard's scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(TitleFiles, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
    const TemporaryFolder folder;
    putFile(lordFile, oldLord);
    {
        // The quoted name takes 204 bytes, so the write cannot fit in 8. The limit covers every
        // regular file the process writes, so the inner block ends it before the checks below.
        const FileSizeLimit limit(8);
        EXPECT_THROW(writeTitleHolderName(lordFile, std::string(200, 'n')), PlatformError);
    }
    EXPECT_EQ(fileBytes(lordFile), oldLord);
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{lordFile})
        << "the half-written temporary file must be gone";
}

TEST(TitleFiles, AFileThatCannotBeReplacedIsKept) {
    const TemporaryFolder folder;
    // A name as long as a folder entry may be: the temporary name beside it is too long.
    const std::string longestName(NAME_MAX, 'd');
    putFile(longestName, oldLord);
    EXPECT_THROW(writeTitleHolderName(longestName, "Alice"), PlatformError);
    EXPECT_EQ(fileBytes(longestName), oldLord);

    // A folder in the file's place is not written over.
    fs::create_directory(kingFile);
    // The file inside shows that the folder's contents survive, not just its name.
    putFile(fs::path(kingFile) / "inside", "kept");
    EXPECT_THROW(writeTitleHolderName(kingFile, "Alice"), PlatformError);
    EXPECT_EQ(fileBytes(fs::path(kingFile) / "inside"), "kept");

    EXPECT_THROW(writeTitleHolderName("no-such-folder/demi.hi", "Alice"), PlatformError);
    // The set omits the file inside kingFile because folderEntries is expected to list only the
    // top level. It would also show no-such-folder if the failed write had created it.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{longestName, kingFile}))
        << "no temporary file may be left behind";
}

TEST(TitleFiles, TheShippedDefaultsAreTitleFilesAsTheGameWritesThem) {
    // The path goes up from tests/ to the folder above it and then into data/, so the source tree
    // must still be where it was at compile time when the test runs.
    const fs::path data = fs::path(__FILE__).parent_path().parent_path() / "data";
    for (const char* fileName : {lordFile, kingFile}) {
        const fs::path path = data / fileName;
        // ASSERT stops here with the path, before the read would throw on a missing file.
        ASSERT_TRUE(fs::exists(path)) << path;
        const std::string name = readTitleHolderName(path.string());
        EXPECT_FALSE(name.empty()) << fileName;
        // Rebuilding the bytes from the name catches what reading tolerates, such as text after
        // the closing quote.
        EXPECT_EQ(fileBytes(path), "\"" + name + "\"\r\n") << fileName;
    }
}

} // namespace
