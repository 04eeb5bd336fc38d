// Which folder holds the title files, and what the start-up puts there: a table of
// folders with and without title files, the first start in a fresh data folder, a
// player's own file kept, and the shipped holders put back.
#include "platform/startup/data_folder.h"
#include "test_support.h"
#include "title_test_support.h"
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using desktop::DataFolder;
using desktop::FolderKind;

const desktop::TitleFileNames titleFiles = {"demi.hi", "god.hi"};
// The two shipped texts differ from each other and from the player's own texts below, so a swapped
// or unwanted copy shows in the byte comparison.
constexpr const char* shippedLord = "\"Shipped Lord\"\r\n";
constexpr const char* shippedKing = "\"Shipped King\"\r\n";

// A folder with a home, a current folder and the shipped title files.
struct Folders {
    // Must stay the first member: members are initialised in declaration order, and the three
    // paths below read root.path() while they are built.
    TemporaryFolder root;
    fs::path home = root.path() / "home";
    fs::path current = root.path() / "current";
    fs::path shipped = root.path() / "shipped";

    // Makes all three folders but fills shipped alone. Home and current start empty, so a test
    // that needs a title file in either has to put it there itself.
    Folders() {
        for (const fs::path& folder : {home, current, shipped}) {
            fs::create_directories(folder);
        }
        putFile(shipped / "demi.hi", shippedLord);
        putFile(shipped / "god.hi", shippedKing);
    }
    desktop::Environment environment(const std::string& xdgDataHome = "") const {
        return desktop::Environment{home.string(), xdgDataHome, "", ""};
    }
};

TEST(DataFolder, IsTheGivenOneElseTheCurrentOneWithATitleFileElseThePlayers) {
    struct Row {
        const char* name;
        bool given;
        std::vector<std::string> inCurrent; // files the current folder holds
        // The absolute folder lies under the temporary root, whose path is known only at run time,
        // so the table holds a marker that the loop replaces.
        std::string xdgDataHome;            // "ABS" stands for an absolute folder
        FolderKind kind;
        std::string expected; // "given", "current", "home-default" or "xdg"
    };
    const Row rows[] = {
        {"given wins over a current folder with both files",
         true,
         {"demi.hi", "god.hi"},
         "",
         FolderKind::given,
         "given"},
        {"the current folder with both files",
         false,
         {"demi.hi", "god.hi"},
         "",
         FolderKind::current,
         "current"},
        {"the current folder with demi.hi only",
         false,
         {"demi.hi"},
         "",
         FolderKind::current,
         "current"},
        {"the current folder with god.hi only",
         false,
         {"god.hi"},
         "",
         FolderKind::current,
         "current"},
        {"a title file that is a dangling link still counts",
         false,
         {"link:god.hi"},
         "",
         FolderKind::current,
         "current"},
        {"other files do not count",
         false,
         {"demi.hi.old", "GOD.HI"},
         "",
         FolderKind::player,
         "home-default"},
        {"no title file: the default data folder",
         false,
         {},
         "",
         FolderKind::player,
         "home-default"},
        {"no title file: XDG_DATA_HOME", false, {}, "ABS", FolderKind::player, "xdg"},
        {"a relative XDG_DATA_HOME is ignored",
         false,
         {},
         "relative/share",
         FolderKind::player,
         "home-default"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so the title files of one row can't decide the next.
        Folders folders;
        const fs::path given = folders.root.path() / "given";
        fs::create_directories(given);
        for (const std::string& file : row.inCurrent) {
            if (file.starts_with("link:")) {
                // For link:god.hi, substr(5) leaves god.hi. The link's target is not created, so
                // fs::exists, which follows links, would report false; the row passes only if the
                // link itself counts.
                fs::create_symlink(folders.root.path() / "nowhere",
                                   folders.current / file.substr(5));
            } else {
                putFile(folders.current / file, "\"Here\"\r\n");
            }
        }
        const fs::path xdg = folders.root.path() / "xdg";
        const std::string xdgDataHome = row.xdgDataHome == "ABS" ? xdg.string() : row.xdgDataHome;
        const DataFolder chosen = desktop::chooseDataFolder(
            row.given ? std::optional<std::string>(given.string()) : std::nullopt, folders.current,
            folders.environment(xdgDataHome), titleFiles);
        EXPECT_EQ(chosen.kind, row.kind);
        // The xdg folder and .local/share are not created beforehand, so the player's folder must
        // be chosen even when its path does not exist yet.
        const fs::path expected = row.expected == "given"     ? given
                                  : row.expected == "current" ? folders.current
                                  : row.expected == "xdg"     ? xdg / "vlorp"
                                                              : folders.home / ".local/share/vlorp";
        EXPECT_EQ(chosen.path, expected);
    }
}

TEST(DataFolder, RefusesAGivenFolderThatIsNoneAndAHomeThatCannotBeNamed) {
    Folders folders;
    putFile(folders.root.path() / "plain", "x");
    // One name does not exist and the other is a regular file; both must throw instead of falling
    // through to the current or the player's folder.
    for (const std::string given : {"missing", "plain"}) {
        SCOPED_TRACE(given);
        EXPECT_THROW(desktop::chooseDataFolder((folders.root.path() / given).string(),
                                               folders.current, folders.environment(), titleFiles),
                     desktop::DesktopError);
    }
    // Each way out is closed: no given folder, no title file in current, and neither a home nor an
    // XDG_DATA_HOME to build a path from.
    EXPECT_THROW(desktop::chooseDataFolder(std::nullopt, folders.current,
                                           desktop::Environment{"", "", "", ""}, titleFiles),
                 desktop::DesktopError);
    // A given relative folder is made absolute, so entering it later still finds it.
    fs::create_directories(folders.root.path() / "rel");
    // The expected path lies under root, not under folders.current, so a relative name is not
    // joined to the folder passed as the second argument.
    EXPECT_EQ(
        desktop::chooseDataFolder("rel", folders.current, folders.environment(), titleFiles).path,
        folders.root.path() / "rel");
}

TEST(DataFolder, AFreshDataFolderIsMadeAndGivenTheShippedFiles) {
    Folders folders;
    // Not even .local exists under home yet, so the preparation has to make the whole chain of
    // parents.
    const DataFolder player{folders.home / ".local/share/vlorp", FolderKind::player};
    desktop::prepareDataFolder(player, folders.shipped, titleFiles);
    EXPECT_EQ(fileBytes(player.path / "demi.hi"), shippedLord);
    EXPECT_EQ(fileBytes(player.path / "god.hi"), shippedKing);
    // Nothing else is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(player.path), fs::directory_iterator()), 2);
}

TEST(DataFolder, APlayersOwnFileIsNeverOverwrittenOnlyTheMissingOneCopied) {
    Folders folders;
    const DataFolder player{folders.home / "data", FolderKind::player};
    fs::create_directories(player.path);
    putFile(player.path / "god.hi", "\"My King\"\r\n");
    // The relative target resolves inside player.path, so a copy written through the link would
    // create elsewhere.hi there; the check for that name below catches it.
    fs::create_symlink("elsewhere.hi", player.path / "demi.hi"); // dangling: still the player's
    desktop::prepareDataFolder(player, folders.shipped, titleFiles);
    EXPECT_EQ(fileBytes(player.path / "god.hi"), "\"My King\"\r\n");
    EXPECT_TRUE(fs::is_symlink(player.path / "demi.hi"));
    EXPECT_FALSE(fs::exists(player.path / "elsewhere.hi"));

    // Removes the link itself, as fs::remove does not follow links. Now demi.hi is truly missing,
    // and a second preparation must fill that gap while leaving god.hi alone.
    fs::remove(player.path / "demi.hi");
    desktop::prepareDataFolder(player, folders.shipped, titleFiles);
    EXPECT_EQ(fileBytes(player.path / "demi.hi"), shippedLord);
    EXPECT_EQ(fileBytes(player.path / "god.hi"), "\"My King\"\r\n");
}

TEST(DataFolder, GivenAndCurrentFoldersAreLeftAsTheyAre) {
    Folders folders;
    for (const FolderKind kind : {FolderKind::given, FolderKind::current}) {
        // Both title files are missing here and the shipped ones are at hand, so the folder's kind
        // alone holds the copy back.
        desktop::prepareDataFolder(DataFolder{folders.current, kind}, folders.shipped, titleFiles);
        EXPECT_FALSE(fs::exists(folders.current / "demi.hi"));
        EXPECT_FALSE(fs::exists(folders.current / "god.hi"));
    }
}

TEST(DataFolder, WithoutShippedFilesAFreshFolderIsAFailureToReport) {
    Folders folders;
    const DataFolder player{folders.home / "data", FolderKind::player};
    // The nullopt is what findShippedFolder returns when no candidate is complete. With both files
    // missing there is nothing to fill the folder from.
    EXPECT_THROW(desktop::prepareDataFolder(player, std::nullopt, titleFiles),
                 desktop::DesktopError);
    EXPECT_FALSE(fs::exists(player.path / "demi.hi"));
}

TEST(DataFolder, TheShippedFolderIsTheFirstCandidateHoldingEveryFile) {
    Folders folders;
    const fs::path half = folders.root.path() / "half";
    fs::create_directories(half);
    putFile(half / "demi.hi", shippedLord);
    // The first candidate does not exist and the second has one file of two; both are passed over
    // without an error.
    const auto found = desktop::findShippedFolder(
        {folders.root.path() / "missing", half, folders.shipped, folders.current}, titleFiles);
    EXPECT_EQ(found, folders.shipped);
    EXPECT_EQ(desktop::findShippedFolder({half, folders.current}, titleFiles), std::nullopt);
}

TEST(DataFolder, ResettingPutsTheShippedHoldersBackThroughLinks) {
    Folders folders;
    // The kind is given, which prepareDataFolder leaves untouched; a reset writes to it all the
    // same.
    const DataFolder given{folders.current, FolderKind::given};
    const fs::path target = folders.root.path() / "kept" / "king.hi";
    fs::create_directories(target.parent_path());
    putFile(target, "\"Crowned King\"\r\n");
    fs::create_symlink(target, folders.current / "god.hi");
    putFile(folders.current / "demi.hi", "\"Crowned Lord\"\r\n");

    desktop::resetTitleFiles(given, folders.shipped, titleFiles);
    EXPECT_EQ(fileBytes(folders.current / "demi.hi"), shippedLord);
    EXPECT_TRUE(fs::is_symlink(folders.current / "god.hi"));
    // Had the reset replaced the link by a new file, the target would still read Crowned King; the
    // write has to go through the link.
    EXPECT_EQ(fileBytes(target), shippedKing);
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.current), fs::directory_iterator()), 2);
}

} // namespace
