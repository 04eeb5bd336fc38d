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

// The keeper is handed its times as nanosecond counts, so the tests below can let half a second
// pass without waiting.
constexpr desktop::SettingsKeeper::Nanoseconds second = 1'000'000'000;

// Counts the entries directly in the folder, hidden ones too, without going into subfolders. A
// default-made directory_iterator is the end of the range. The tests use the count to find
// temporary files left behind.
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
    // The expected values stand in the order full screen, width, height, mute. A size of 0 by 0
    // means that none is remembered, and 160 and 16384 are the smallest and largest sides
    // accepted.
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
        const desktop::SettingsText read = desktop::parseSettings(row.text);
        EXPECT_EQ(read.settings, row.expected);
        // Comments and blank lines must not be reported as skipped, or a file with notes in it
        // would give a warning.
        EXPECT_TRUE(read.skipped.empty());
    }
    const Settings some{true, 1920, 1440, true};
    // What formatSettings writes, parseSettings must read back unchanged. None of the four values
    // used here is a default, so a setting lost on the way would show.
    EXPECT_EQ(desktop::parseSettings(desktop::formatSettings(some)).settings, some) << "round trip";
}

// A file a player edited by hand: what can be read is read, a setting left out takes
// its default, and a line not understood is skipped and named in the one warning.
TEST(SettingsFile, AHandEditedFileGivesWhatCanBeRead) {
    const std::string good = "version 1\nfullscreen yes\nwindow 1280 960\nmute yes\n";
    struct Row {
        const char* name;
        std::string text;
        Settings expected;
        std::string says; // empty: no warning
    };
    const Row rows[] = {
        {"CR LF line ends",
         "version 1\r\nfullscreen yes\r\nwindow 800 600\r\nmute yes\r\n",
         {true, 800, 600, true},
         ""},
        {"tabs between the words",
         "version\t1\nfullscreen\tyes\nwindow\t800 \t600\n",
         {true, 800, 600, false},
         ""},
        {"no final line end", "version 1\nmute yes", {false, 0, 0, true}, ""},
        {"cut after a whole line", good.substr(0, good.find("mute")), {true, 1280, 960, false}, ""},
        {"no version line: the only version there is", "fullscreen yes\n", {true, 0, 0, false}, ""},
        {"empty", "", {}, ""},
        {"a setting twice: the last counts", good + "mute no\n", {true, 1280, 960, false}, ""},
        {"an unknown setting", good + "zoom 3\n", {true, 1280, 960, true}, "line 5 is not"},
        {"cut in its last line",
         good.substr(0, good.size() - 3),
         {true, 1280, 960, false},
         "line 4 is not"},
        {"yes or no only", "fullscreen true\nmute yes\n", {false, 0, 0, true}, "line 1 is not"},
        {"a size that is no number",
         "window 12x0 960\nmute yes\n",
         {false, 0, 0, true},
         "line 1 is not"},
        {"one side only", "window 1280\nfullscreen yes\n", {true, 0, 0, false}, "line 1 is not"},
        {"a negative size", "window -640 480\n", {}, "line 1 is not"},
        {"a tiny size", "window 10 10\n", {}, "line 1 is not"},
        {"a huge size", "window 99999 480\n", {}, "line 1 is not"},
        {"half a size", "window 0 480\n", {}, "line 1 is not"},
        {"version 0", "version 0\nmute yes\n", {false, 0, 0, true}, "line 1 is not"},
        {"a NUL byte",
         "version 1\nfull\0screen yes\nmute yes\n"s,
         {false, 0, 0, true},
         "line 2 is not"},
        {"two lines not understood",
         "zoom 3\nmute yes\ncolour red\n",
         {false, 0, 0, true},
         "lines 1 and 3 are not"},
        {"binary noise",
         "\x89PNG\r\n\x1a\n\x01\n\x02\n\x03\n"s,
         {},
         "lines 1, 2, 3 and 2 more are not"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        // The text goes through a real file, so that reading the bytes and wording the warning are
        // tested along with the parsing.
        putFile(folder.path() / "settings", row.text);
        const desktop::SettingsRead read = desktop::readSettings(folder.path() / "settings");
        EXPECT_EQ(read.settings, row.expected);
        // Damage alone does not protect a file: the next change may rewrite it.
        EXPECT_FALSE(read.leaveAlone);
        if (row.says.empty()) {
            EXPECT_EQ(read.warning, "");
        } else {
            // Only a part of the warning is matched, so the words around it can change. It must
            // still name the lines, say that they were skipped and fit on one line.
            EXPECT_NE(read.warning.find(row.says), std::string::npos) << read.warning;
            EXPECT_NE(read.warning.find("skipped"), std::string::npos) << read.warning;
            EXPECT_EQ(read.warning.find('\n'), std::string::npos) << "one line: " << read.warning;
        }
    }
}

TEST(SettingsFile, ANewerOrUnusableFileGivesTheDefaultsWithOneWarning) {
    const std::string good = "version 1\nfullscreen yes\nwindow 1280 960\nmute yes\n";
    struct Row {
        const char* name;
        std::string text;
        std::string says;
        bool leaveAlone;
    };
    // Both texts contain lines that would be understood in an ordinary file, yet none of them may
    // count. In the second row the extra line is only a comment, so it is the size alone that
    // rules the file out. Only the newer file is to be left alone.
    const Row rows[] = {
        {"a newer version", "version 2\nfullscreen yes\nwindow 1280 960\nmute no\nzoom 3\n",
         "newer VLORP (version 2): it is left as it is", true},
        {"larger than a settings file can be", good + std::string(5000, '#') + "\n",
         "rewritten on the next change", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        putFile(folder.path() / "settings", row.text);
        const desktop::SettingsRead read = desktop::readSettings(folder.path() / "settings");
        EXPECT_EQ(read.settings, Settings{});
        EXPECT_EQ(read.leaveAlone, row.leaveAlone);
        EXPECT_NE(read.warning.find(row.says), std::string::npos) << read.warning;
        EXPECT_EQ(read.warning.find('\n'), std::string::npos) << "one line: " << read.warning;
    }
}

TEST(SettingsFile, MissingFileGivesTheDefaultsQuietlyAndAFolderInItsPlaceWarns) {
    TemporaryFolder folder;
    // A missing file is normal on a first start, so it gives no warning.
    const desktop::SettingsRead missing = desktop::readSettings(folder.path() / "none");
    EXPECT_EQ(missing.settings, Settings{});
    EXPECT_EQ(missing.warning, "");
    // A folder under the file's name cannot be read as settings, but the start goes on with the
    // defaults and a warning.
    fs::create_directories(folder.path() / "settings");
    const desktop::SettingsRead odd = desktop::readSettings(folder.path() / "settings");
    EXPECT_EQ(odd.settings, Settings{});
    EXPECT_NE(odd.warning.find("not a regular file"), std::string::npos) << odd.warning;
}

TEST(SettingsFile, LivesInTheConfigFolder) {
    // The third value names the config folder. It is used only when it is an absolute path; when
    // it is empty or relative, like "cfg", .config in the home folder takes its place.
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", "", ""}), "/home/p/.config/vlorp/settings");
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", "/cfg", ""}), "/cfg/vlorp/settings");
    EXPECT_EQ(desktop::settingsFile({"/home/p", "", "cfg", ""}), "/home/p/.config/vlorp/settings");
}

TEST(SettingsKeeper, WritesAChangeOnceItHasRestedAndAtTheEndAtomically) {
    TemporaryFolder folder;
    // Neither config nor vlorp exists yet, so the first write has to make both folders.
    const fs::path file = folder.path() / "config" / "vlorp" / "settings";
    std::ostringstream warnings;
    // The settings passed in count as already stored, and the keeper writes only when a later
    // change differs from them.
    desktop::SettingsKeeper keeper(file, Settings{false, 1280, 960, false}, warnings);
    keeper.writeIfDue(10 * second);
    EXPECT_FALSE(fs::exists(file)) << "the settings as read are no change";

    keeper.change(Settings{false, 1280, 960, false}, 10 * second);
    keeper.writeIfDue(20 * second);
    EXPECT_FALSE(fs::exists(file)) << "the same settings again are no change";

    // Dragging a window's edge gives many sizes in a row, so a change has to rest before it is
    // written. The second change, at 10.1 s, starts the wait again: at 10.5 s it is 0.4 s old and
    // not written, at 10.6 s it is 0.5 s old and due.
    keeper.change(Settings{false, 1000, 750, false}, 10 * second);
    keeper.change(Settings{false, 1100, 825, false}, 10 * second + second / 10);
    keeper.writeIfDue(10 * second + second / 2);
    EXPECT_FALSE(fs::exists(file)) << "written before the changes rested";
    keeper.writeIfDue(10 * second + 6 * second / 10);
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{false, 1100, 825, false}));

    keeper.change(Settings{true, 1100, 825, true}, 11 * second);
    // At the end of a run there is no time left to rest, so writePending stores the waiting change
    // at once.
    keeper.writePending();
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{true, 1100, 825, true}));
    // The only entry must be the settings file itself: the temporary file of an atomic write has
    // to be gone after each write.
    EXPECT_EQ(filesIn(file.parent_path()), 1u) << "a temporary file was left behind";
    EXPECT_EQ(warnings.str(), "");
}

TEST(SettingsFile, AWriteCutShortEarlierLeavesNothingBehindForGood) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "settings";
    // This is the name the writer uses for its temporary file. A leftover must neither stop the
    // next write nor get into its result, and the count of 1 below shows that it is gone
    // afterwards.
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
        // In the second round the link points to a file that does not exist yet, and the write has
        // to create it there.
        if (targetThere) {
            putFile(kept, desktop::formatSettings(Settings{}));
        }
        // A relative link is resolved from the folder it is in, so from config/vlorp two steps up
        // and into dotfiles lead to `kept`, whatever the working folder is.
        fs::create_symlink("../../dotfiles/vlorp-settings", file);
        desktop::writeSettings(file, Settings{true, 800, 600, true});
        // Renaming a new file onto the link's own path would put a plain file in the link's place,
        // and the player's kept file would stay as it was.
        EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(file), "../../dotfiles/vlorp-settings");
        EXPECT_EQ(desktop::readSettings(kept).settings, (Settings{true, 800, 600, true}));
        // Both folders are counted, because a temporary file could be left beside the link or
        // beside the file it ends at.
        EXPECT_EQ(filesIn(file.parent_path()), 1u);
        EXPECT_EQ(filesIn(kept.parent_path()), 1u) << "nothing is left beside the linked file";
    }
}

TEST(SettingsKeeper, ADamagedFileIsRewrittenWholeOnTheNextChange) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "settings";
    putFile(file, "version 1\nfullscreen ye");
    const desktop::SettingsRead read = desktop::readSettings(file);
    // The file has to be seen as damaged first, or a clean read at the end would prove nothing.
    ASSERT_NE(read.warning, "");
    std::ostringstream warnings;
    desktop::SettingsKeeper keeper(file, read.settings, warnings);
    keeper.change(Settings{false, 0, 0, true}, 0);
    keeper.writePending();
    // No warning on the second read means that the broken line was not carried over. The file is
    // written from the settings, not patched.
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
    // The failure must end up in the warnings stream and not as an exception, because the game
    // goes on without stored settings.
    EXPECT_NO_THROW(keeper.writePending());
    keeper.change(Settings{false, 0, 0, false}, 0);
    EXPECT_NO_THROW(keeper.writePending());
    const std::string said = warnings.str();
    EXPECT_NE(said.find("vlorp: cannot keep the settings: "), std::string::npos) << said;
    // Both changes share one line of warning, so a player is not told again each time.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The file that stands in the folder's way belongs to someone else and must keep its bytes.
    EXPECT_EQ(fileBytes(folder.path() / "config"), "not a folder");
}

TEST(SettingsForStart, TheCommandLineWinsOverTheFile) {
    // Full screen and the size differ from the defaults, so a row that fell back to the defaults
    // instead of the file would fail.
    const Settings file{true, 1000, 750, false};
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        Settings expected;
    };
    // An option changes only what it is about: --window keeps the size and --mute keeps full
    // screen. A scale multiplies 640 by 480, so 2 gives 1280 by 960, and it also leaves full
    // screen unless -f is given with it.
    const Row rows[] = {
        {"nothing given: the file", {}, file},
        {"--window", {"--window"}, {false, 1000, 750, false}},
        {"--mute", {"--mute"}, {true, 1000, 750, true}},
        {"--sound", {"--sound"}, file},
        {"the last of --mute and --sound", {"--sound", "-m"}, {true, 1000, 750, true}},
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

// The options of the command line count for the run they are given in: the plan keeps
// the file's settings apart, and a change the player makes in the game lands on those.
TEST(StartPlan, TheOptionsCountForThisRunOnly) {
    TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path file = home / ".config/vlorp/settings";
    fs::create_directories(file.parent_path());
    fs::create_directories(home / "data");
    // The options below go against each of these settings, so a value taken from the wrong side
    // shows in the plan.
    putFile(file, "version 1\nfullscreen no\nwindow 1600 1200\nmute yes\n");
    const desktop::Environment environment{home.string(), "", "", ""};
    // The plan carries two sets: `stored`, as the file has them, and `settings`, with the options
    // laid over them for this run. Scale 1 makes the size 640 by 480.
    const desktop::StartPlan plan = desktop::planStart(
        desktop::parseCommandLine({"--sound", "-f", "--scale=1", "-d", (home / "data").string()}),
        environment, folder.path(), {"demi.hi", "god.hi"});
    EXPECT_EQ(plan.stored, (Settings{false, 1600, 1200, true}));
    EXPECT_EQ(plan.settings, (Settings{true, 640, 480, false}));
    EXPECT_EQ(plan.askedScale, 1);
    EXPECT_EQ(plan.settingsFile, file);

    // Ctrl+M in the game: the sound is on (from --sound), the player turns it off.
    std::ostringstream warnings;
    // The keeper must start from `stored`. Given `settings`, it would write this run's full screen
    // and 640 by 480 into the file with the player's next change.
    desktop::SettingsKeeper keeper(plan.settingsFile, plan.stored, warnings);
    // The change is made on a copy of the keeper's own settings, so the size and the window mode
    // stay those of the file. Mute is already on there, so the file must read the same afterwards.
    Settings changed = keeper.settings();
    changed.mute = true;
    keeper.change(changed, 0);
    keeper.writePending();
    EXPECT_FALSE(fs::exists(file.parent_path() / ".settings.new"));
    EXPECT_EQ(desktop::readSettings(file).settings, (Settings{false, 1600, 1200, true}))
        << "no option of the run reached the file";
}

TEST(StartPlan, AFileFromANewerVersionIsNeverWrittenOver) {
    TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path file = home / ".config/vlorp/settings";
    fs::create_directories(file.parent_path());
    // Version 2 holds a setting this version does not know. Rewriting the file from known settings
    // would lose it.
    const std::string newer = "version 2\nfullscreen yes\nzoom 3\n";
    putFile(file, newer);
    const desktop::StartPlan plan = desktop::planStart(
        desktop::parseCommandLine({}), desktop::Environment{home.string(), "", "", ""},
        folder.path(), {"demi.hi", "god.hi"});
    EXPECT_EQ(plan.settings, Settings{});
    EXPECT_NE(plan.warning.find("left as it is"), std::string::npos) << plan.warning;
    std::ostringstream warnings;
    // The keeper is given only the path, the settings and the stream from the plan, with nothing
    // said about the newer version, and a real change must still leave the file alone.
    desktop::SettingsKeeper keeper(plan.settingsFile, plan.stored, warnings);
    keeper.change(Settings{true, 800, 600, true}, 0);
    keeper.writePending();
    // The bytes are compared, not the parsed settings, since parsing would give the defaults and
    // hide a difference.
    EXPECT_EQ(fileBytes(file), newer);
    // The plan has already told the player about the newer file, so the keeper adds no second
    // warning.
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
