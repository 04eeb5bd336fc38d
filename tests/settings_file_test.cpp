// The settings file: what a good file gives, every kind of damage ignored with one
// warning, a missing file, a folder that cannot be written, the atomic rewrite after a
// change (through a link, of the file it ends at), and the command line over the file.
#include "platform/startup/settings_file.h"
#include "platform/startup/start_plan.h"
#include "test_support.h"
#include "title_test_support.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using desktop::Settings;
using namespace std::string_literals;

constexpr desktop::SettingsKeeper::Nanoseconds second = 1'000'000'000;

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SettingsFile, AGoodFileGivesItsSettings) {
    struct Row {
        const char* name;
        std::string text;
        Settings expected;
    };
    const Row rows[] = {
        {"as written",
         "version 1\nfullscreen yes\nwindow 1280 960\nmute no\n",
         {true, 1280, 960, false}},
        {"any order, comments, blank lines and spaces",
         "# mine\n\nversion 1\n  mute yes\nwindow  800   600 \n# x\nfullscreen no\n",
         {false, 800, 600, true}},
        {"no size remembered yet", "version 1\nfullscreen no\nwindow 0 0\nmute no\n", {}},
        {"the smallest and largest sides",
         "version 1\nfullscreen no\nwindow 160 16384\nmute no\n",
         {false, 160, 16384, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(desktop::parseSettings(row.text), row.expected);
    }
    const Settings some{true, 1920, 1440, true};
    EXPECT_EQ(desktop::parseSettings(desktop::formatSettings(some)), some) << "round trip";
}

TEST(SettingsFile, ADamagedTruncatedOrNewerFileIsIgnoredWithOneWarning) {
    const std::string good = "version 1\nfullscreen yes\nwindow 1280 960\nmute yes\n";
    struct Row {
        const char* name;
        std::string text;
        std::string says;
    };
    const Row rows[] = {
        {"empty", "", "damaged"},
        {"cut in its last line", good.substr(0, good.size() - 3), "damaged"},
        {"cut after a whole line", good.substr(0, good.find("mute")), "a setting is missing"},
        {"no version", "fullscreen yes\nwindow 1280 960\nmute no\n", "version"},
        {"version 0", "version 0\nfullscreen yes\nwindow 1280 960\nmute no\n", "version"},
        {"a newer version", "version 2\nfullscreen yes\nwindow 1280 960\nmute no\nzoom 3\n",
         "newer VLORP (version 2)"},
        {"an unknown setting", good + "zoom 3\n", "line 5 is not understood"},
        {"a setting twice", good + "mute no\n", "line 5 is not understood"},
        {"yes or no only", "version 1\nfullscreen true\nwindow 1280 960\nmute no\n",
         "line 2 is not understood"},
        {"a size that is no number", "version 1\nfullscreen no\nwindow 12x0 960\nmute no\n",
         "line 3"},
        {"one side only", "version 1\nfullscreen no\nwindow 1280\nmute no\n", "line 3"},
        {"a negative size", "version 1\nfullscreen no\nwindow -640 480\nmute no\n", "out of range"},
        {"a tiny size", "version 1\nfullscreen no\nwindow 10 10\nmute no\n", "out of range"},
        {"a huge size", "version 1\nfullscreen no\nwindow 99999 480\nmute no\n", "out of range"},
        {"half a size", "version 1\nfullscreen no\nwindow 0 480\nmute no\n", "out of range"},
        {"a NUL byte", "version 1\nfull\0screen yes\nwindow 0 0\nmute no\n"s, "control character"},
        {"CR LF line ends", "version 1\r\nfullscreen yes\r\nwindow 0 0\r\nmute no\r\n",
         "control character"},
        {"binary noise", "\x89PNG\r\n\x1a\n", "damaged"},
        {"larger than a settings file can be", good + std::string(5000, '#') + "\n", "larger"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        putFile(folder.path() / "settings", row.text);
        const desktop::SettingsRead read = desktop::readSettings(folder.path() / "settings");
        EXPECT_EQ(read.settings, Settings{});
        EXPECT_NE(read.warning.find(row.says), std::string::npos) << read.warning;
        EXPECT_NE(read.warning.find("rewritten on the next change"), std::string::npos);
        EXPECT_EQ(read.warning.find('\n'), std::string::npos) << "one line: " << read.warning;
    }
}

TEST(SettingsFile, MissingFileGivesTheDefaultsQuietlyAndAFolderInItsPlaceWarns) {
    TemporaryFolder folder;
    const desktop::SettingsRead missing = desktop::readSettings(folder.path() / "none");
    EXPECT_EQ(missing.settings, Settings{});
    EXPECT_EQ(missing.warning, "");
    fs::create_directories(folder.path() / "settings");
    const desktop::SettingsRead odd = desktop::readSettings(folder.path() / "settings");
    EXPECT_EQ(odd.settings, Settings{});
    EXPECT_NE(odd.warning.find("not a regular file"), std::string::npos) << odd.warning;
}

TEST(SettingsFile, LivesInTheConfigFolder) {
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", ""}), "/home/p/.config/vlorp/settings");
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", "/cfg"}), "/cfg/vlorp/settings");
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", "cfg"}), "/home/p/.config/vlorp/settings");
}

TEST(SettingsKeeper, WritesAChangeOnceItHasRestedAndAtTheEndAtomically) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "config" / "vlorp" / "settings";
    std::ostringstream warnings;
    desktop::SettingsKeeper keeper(file, Settings{}, warnings);
    keeper.adopt(Settings{false, 1280, 960, false});
    keeper.writeIfDue(10 * second);
    EXPECT_FALSE(fs::exists(file)) << "the window as it opened is no change";

    keeper.change(Settings{false, 1280, 960, false}, 10 * second);
    keeper.writeIfDue(20 * second);
    EXPECT_FALSE(fs::exists(file)) << "the same settings again are no change";

    keeper.change(Settings{false, 1000, 750, false}, 10 * second);
    keeper.change(Settings{false, 1100, 825, false}, 10 * second + second / 10);
    keeper.writeIfDue(10 * second + second / 2);
    EXPECT_FALSE(fs::exists(file)) << "written before the changes rested";
    keeper.writeIfDue(10 * second + 6 * second / 10);
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{false, 1100, 825, false}));

    keeper.change(Settings{true, 1100, 825, true}, 11 * second);
    keeper.writePending();
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{true, 1100, 825, true}));
    EXPECT_EQ(filesIn(file.parent_path()), 1u) << "a temporary file was left behind";
    EXPECT_EQ(warnings.str(), "");
}

TEST(SettingsFile, AWriteCutShortEarlierLeavesNothingBehindForGood) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "settings";
    putFile(folder.path() / ".settings.new", "version 1\nfullsc"); // a kill mid-write
    desktop::writeSettings(file, Settings{true, 0, 0, false});
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{true, 0, 0, false}));
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(SettingsFile, ALinkToTheSettingsFileStaysALinkAndTheFileItEndsAtIsRewritten) {
    // A player who keeps the settings among other files links them into the config folder.
    for (const bool targetThere : {true, false}) {
        SCOPED_TRACE(targetThere ? "the linked file is there" : "the linked file is not there yet");
        TemporaryFolder folder;
        const fs::path file = folder.path() / "config" / "vlorp" / "settings";
        const fs::path kept = folder.path() / "dotfiles" / "vlorp-settings";
        fs::create_directories(file.parent_path());
        fs::create_directories(kept.parent_path());
        if (targetThere) {
            putFile(kept, desktop::formatSettings(Settings{}));
        }
        fs::create_symlink("../../dotfiles/vlorp-settings", file);
        desktop::writeSettings(file, Settings{true, 800, 600, true});
        EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(file), "../../dotfiles/vlorp-settings");
        EXPECT_EQ(desktop::readSettings(kept).settings, (Settings{true, 800, 600, true}));
        EXPECT_EQ(filesIn(file.parent_path()), 1u);
        EXPECT_EQ(filesIn(kept.parent_path()), 1u) << "nothing is left beside the linked file";
    }
}

TEST(SettingsKeeper, ADamagedFileIsRewrittenWholeOnTheNextChange) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "settings";
    putFile(file, "version 1\nfullscreen ye");
    const desktop::SettingsRead read = desktop::readSettings(file);
    ASSERT_NE(read.warning, "");
    std::ostringstream warnings;
    desktop::SettingsKeeper keeper(file, read.settings, warnings);
    keeper.change(Settings{false, 0, 0, true}, 0);
    keeper.writePending();
    EXPECT_EQ(desktop::readSettings(file).warning, "");
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{false, 0, 0, true}));
}

TEST(SettingsKeeper, AFolderThatCannotBeWrittenWarnsOnceAndNeverStopsTheGame) {
    TemporaryFolder folder;
    // A file where the folder should be: no one, root included, can make the folder.
    putFile(folder.path() / "config", "not a folder");
    const fs::path file = folder.path() / "config" / "vlorp" / "settings";
    std::ostringstream warnings;
    desktop::SettingsKeeper keeper(file, Settings{}, warnings);
    keeper.change(Settings{true, 0, 0, false}, 0);
    EXPECT_NO_THROW(keeper.writePending());
    keeper.change(Settings{false, 0, 0, false}, 0);
    EXPECT_NO_THROW(keeper.writePending());
    const std::string said = warnings.str();
    EXPECT_NE(said.find("vlorp: cannot keep the settings: "), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(fileBytes(folder.path() / "config"), "not a folder");
}

TEST(SettingsForStart, TheCommandLineWinsOverTheFile) {
    const Settings file{true, 1000, 750, false};
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        Settings expected;
    };
    const Row rows[] = {
        {"nothing given: the file", {}, file},
        {"--window", {"--window"}, {false, 1000, 750, false}},
        {"--mute", {"--mute"}, {true, 1000, 750, true}},
        {"a scale asks for a window of its size", {"--scale=2"}, {false, 1280, 960, false}},
        {"a scale with --fullscreen keeps full screen",
         {"-s", "3", "-f"},
         {true, 1920, 1440, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(desktop::settingsForStart(file, desktop::parseCommandLine(row.arguments)),
                  row.expected);
    }
}

} // namespace
