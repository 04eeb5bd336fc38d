// Title files the player may or may not write, run as an ordinary player so permissions
// bite: a shared scores folder gets the name written into the file itself, a protected
// file is never replaced, and a replaced file keeps its mode and group; the same for the
// ceremony's write and for the reset.
#include "tests/player_process.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "tests/title_writers.h"
#include "titles/title_files.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string oldBytes = "\"The Old Lord of Vlorp\"\r\n";
const std::string newBytes = "\"Al\"\r\n";

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// Whose the title file is; all but the first need root to set up.
enum class Owner {
    player,
    playerWithAGroupNotThePlayers, // the player's file, of group root
    someoneElseInThePlayersGroup,  // root's file, of the player's group
};

struct PermissionCase {
    const char* label;
    mode_t folderMode;
    mode_t fileMode; // 0: no title file
    Owner owner;
    bool throughLink; // demi.hi is a link to store/demi.hi, the folder in question
    ChildEnd end;
    bool replaced; // a new file took the old one's place
};

const std::vector<PermissionCase> permissionCases = {
    {"shared folder: the name is written into the file", 0555, 0644, Owner::player, false,
     ChildEnd::succeeded, false},
    {"shared folder reached through a link", 0555, 0664, Owner::player, true, ChildEnd::succeeded,
     false},
    {"protected file in a folder that allows the rename", 0755, 0444, Owner::player, false,
     ChildEnd::failedWithPlatformError, false},
    {"protected file reached through a link", 0755, 0444, Owner::player, true,
     ChildEnd::failedWithPlatformError, false},
    {"protected file in a shared folder", 0555, 0444, Owner::player, false,
     ChildEnd::failedWithPlatformError, false},
    {"no title file in a folder closed to the player", 0555, 0, Owner::player, false,
     ChildEnd::failedWithPlatformError, false},
    {"a writable file in a writable folder is replaced, keeping its mode", 0755, 0640,
     Owner::player, false, ChildEnd::succeeded, true},
    {"a file only the player may read is replaced, keeping its mode", 0755, 0600, Owner::player,
     false, ChildEnd::succeeded, true},
    {"a file of a group the player is not in is written into, keeping its group", 0755, 0664,
     Owner::playerWithAGroupNotThePlayers, false, ChildEnd::succeeded, false},
    {"a sticky folder where the file is someone else's: written into", 01777, 0664,
     Owner::someoneElseInThePlayersGroup, false, ChildEnd::succeeded, false},
};

TEST(TitleFilePermissions, ThePlayerWritesOnlyWhatThePlayerMay) {
    for (const TitleWriter& writer : titleWriters) {
        for (const PermissionCase& row : permissionCases) {
            if (row.owner != Owner::player && !runningAsRoot()) {
                std::printf("skipped, needs root to set up: %s\n", row.label);
                continue;
            }
            SCOPED_TRACE(writer.label);
            const TemporaryFolder folder;
            const fs::path store = row.throughLink ? folder.path() / "store" : folder.path();
            const fs::path file = store / lordFile;
            fs::create_directories(store);
            if (row.throughLink) {
                fs::create_symlink("store/demi.hi", lordFile);
            }
            if (row.fileMode != 0) {
                putFile(file, oldBytes);
            }
            handToPlayer(folder.path());
            if (row.owner == Owner::playerWithAGroupNotThePlayers) {
                ASSERT_EQ(::chown(file.c_str(), -1, 0), 0);
            }
            if (row.owner == Owner::someoneElseInThePlayersGroup) {
                ASSERT_EQ(::chown(file.c_str(), 0, playerIds().group), 0);
                ASSERT_EQ(::chown(store.c_str(), 0, 0), 0);
            }
            if (row.fileMode != 0) {
                ASSERT_EQ(::chmod(file.c_str(), row.fileMode), 0);
            }
            ASSERT_EQ(::chmod(store.c_str(), row.folderMode), 0);
            const struct stat before = statusOf(file);
            const std::set<std::string> entriesBefore = folderEntries(store);

            const ChildEnd end = runInChild(true, [&] { writer.write(lordFile, "Al"); });

            EXPECT_EQ(end, row.end) << row.label << ": the write " << describe(end);
            EXPECT_EQ(folderEntries(store), entriesBefore) << row.label << ": no file more or less";
            if (row.throughLink) {
                EXPECT_TRUE(fs::is_symlink(lordFile)) << row.label << ": the link stays a link";
            }
            if (row.fileMode == 0) {
                EXPECT_FALSE(fs::exists(file)) << row.label;
            } else {
                const struct stat after = statusOf(file);
                EXPECT_EQ(fileBytes(file), row.end == ChildEnd::succeeded ? newBytes : oldBytes)
                    << row.label;
                EXPECT_EQ(after.st_mode, before.st_mode) << row.label << ": mode kept";
                EXPECT_EQ(after.st_gid, before.st_gid) << row.label << ": group kept";
                EXPECT_EQ(after.st_ino != before.st_ino, row.replaced)
                    << row.label << (row.replaced ? ": replaced" : ": written in place");
            }
            ::chmod(store.c_str(), 0755); // so the folder can be removed
        }
    }
}

TEST(TitleFilePermissions, AReplacedFileKeepsItsGroup) {
    for (const TitleWriter& writer : titleWriters) {
        SCOPED_TRACE(writer.label);
        const TemporaryFolder folder;
        putFile(lordFile, oldBytes);
        // A group other than the one a new file of the user running the tests gets.
        std::vector<gid_t> groups(64);
        groups.resize(static_cast<std::size_t>(std::max(0, ::getgroups(64, groups.data()))));
        groups.push_back(playerIds().group);
        const auto other = std::find_if(groups.begin(), groups.end(),
                                        [](gid_t group) { return group != ::getegid(); });
        if (other == groups.end() || ::chown(lordFile, -1, *other) != 0) {
            GTEST_SKIP() << "the user running the tests has no other group to give the file";
        }
        const gid_t group = *other;
        writer.write(lordFile, "Al");
        EXPECT_EQ(fileBytes(lordFile), newBytes);
        EXPECT_EQ(statusOf(lordFile).st_gid, group);
    }
}

} // namespace
