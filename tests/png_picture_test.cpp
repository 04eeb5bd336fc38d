// The pictures of the window: the shown frame of both screens as colour numbers, its
// PNG file read back through libpng, numbered names that never overwrite, and the
// pictures folder of the XDG user folders.
#include "platform/platform.h"
#include "platform/screen/palette.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup/pictures_folder.h"
#include "platform/startup/png_file.h"
#include "platform/startup/shown_frame.h"
#include "test_support.h"
#include "title_test_support.h"
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int width = 640;
constexpr int height = 480;

// The file's pixels as red, green, blue bytes, through libpng; empty when unreadable.
std::vector<std::uint8_t> readRgb(const fs::path& file, int& readWidth, int& readHeight) {
    // libpng's simplified reading works in two steps: the first reads the header, the second the
    // pixels. The structure must be zeroed and carry its version before the first step, or libpng
    // refuses it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        return {};
    }
    // Set between the two steps, this makes libpng convert whatever the file stores to three bytes
    // a pixel. A file of palette indices is therefore checked by the colours a viewer would show.
    // A 640 x 480 picture needs 921600 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means rows packed without padding, which the caller's index of 3 * i
    // relies on.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    // The sizes are written only on success, so after a failure the caller still holds the values
    // it passed in.
    readWidth = static_cast<int>(image.width);
    readHeight = static_cast<int>(image.height);
    return pixels;
}

// The first pixel where the file differs from the colour numbers, or "" when none.
std::string firstDifference(const fs::path& file, const GraphicsScreen::Pixels& expected) {
    // Starting from 0 makes an unreadable file report itself as 0 x 0.
    int w = 0;
    int h = 0;
    const std::vector<std::uint8_t> rgb = readRgb(file, w, h);
    // Checking the size first keeps every index below inside rgb, and stops a picture of another
    // shape from being compared pixel by pixel.
    if (rgb.empty() || w != width || h != height) {
        return "unreadable or " + std::to_string(w) + " x " + std::to_string(h);
    }
    for (int i = 0; i < width * height; ++i) {
        const Rgb& colour = palette[expected[static_cast<std::size_t>(i)]];
        if (rgb[3 * i] != colour.red || rgb[3 * i + 1] != colour.green ||
            rgb[3 * i + 2] != colour.blue) {
            // The index runs row by row, so it splits back into x and y: 1285 is 1285 % 640 = 5
            // and 1285 / 640 = 2, pixel (5, 2).
            return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
        }
    }
    return "";
}

// Bands 7 pixels wide step one colour on, and so do bands 5 pixels high, so all 16 numbers occur
// and the colour changes both across and down. Pixel (10, 12) gets 10 / 7 + 12 / 5 = 1 + 2 = 3.
// Rows or columns that were shifted or swapped would show up as a difference.
GraphicsScreen::Pixels everyColourInStripes() {
    GraphicsScreen::Pixels pixels{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
        }
    }
    return pixels;
}

TEST(PngFile, HoldsTheColourNumbersInThePalette) {
    TemporaryFolder folder;
    const GraphicsScreen::Pixels pixels = everyColourInStripes();
    desktop::writePng(folder.path() / "grid.png", pixels);
    EXPECT_EQ(firstDifference(folder.path() / "grid.png", pixels), "");
}

// The player's file takes number 2 beforehand. The first save gets 1, and the second finds both 1
// and 2 taken and must go on to 3. The two pictures differ, so reading both back at the end also
// shows that the later save left the earlier file alone.
TEST(PngFile, NumberedPicturesNeverOverwrite) {
    TemporaryFolder folder;
    const GraphicsScreen::Pixels first = everyColourInStripes();
    const GraphicsScreen::Pixels second{}; // all black
    putFile(folder.path() / "vlorp-0002.png", "the player's own");
    EXPECT_EQ(desktop::saveNumberedPicture(folder.path(), first), folder.path() / "vlorp-0001.png");
    EXPECT_EQ(desktop::saveNumberedPicture(folder.path(), second),
              folder.path() / "vlorp-0003.png");
    EXPECT_EQ(fileBytes(folder.path() / "vlorp-0002.png"), "the player's own");
    EXPECT_EQ(firstDifference(folder.path() / "vlorp-0001.png", first), "");
    EXPECT_EQ(firstDifference(folder.path() / "vlorp-0003.png", second), "");
    // A folder that does not exist is expected to be reported by an exception, not created
    // quietly.
    EXPECT_THROW(desktop::saveNumberedPicture(folder.path() / "missing", first),
                 desktop::DesktopError);
}

TEST(ShownFrame, IsTheGraphicsGridAsItIs) {
    Platform platform;
    ScriptedHost host(platform);
    platform.display.enterGraphicsMode();
    platform.graphics.fillBox(100, 200, 149, 215, 12);
    const desktop::Frame frame = desktop::shownFrame(platform, true);
    EXPECT_EQ(frame, platform.graphics.pixels());
}

// Both the 400 text pixel rows and the blink phase are checked on single pixels of the frame. The
// bottom shown row, 479, is text row 479 * 400 / 480 = 399, the last pixel row of the 25th line,
// so the corner block must reach the very edge.
TEST(ShownFrame, StretchesTheTextScreenTo480RowsAsShown) {
    Platform platform;
    ScriptedHost host(platform);
    // A full block (219) in colour 14 on 1 at row 1, column 1; a blinking one (30 = 14
    // blinking) at row 25, column 80.
    platform.text.setColour(14, 1);
    platform.text.locate(1, 1);
    platform.text.print("\xDB");
    platform.text.setColour(30, 1);
    platform.text.locate(25, 80);
    platform.text.putCharacter(0xDB);
    struct Row {
        const char* name;
        // Passed to shownFrame as the blink phase. The same corner pixel is looked up in both
        // phases and must turn from 14 to 1, while the steady block keeps its 14.
        bool blinkVisible;
        int x;
        int y;
        int colour;
    };
    const Row rows[] = {
        {"the block's top-left pixel", true, 0, 0, 14},
        {"text pixel row 15, the block's last, is shown at rows 18 and 19", true, 7, 19, 14},
        {"shown row 20 is text row 16 (20 * 400 / 480): the next row of cells", true, 0, 20, 0},
        {"beside the block, the block's background", true, 8, 0, 0},
        {"the blinking block while shown", true, 639, 479, 14},
        {"the blinking block while hidden shows its background", false, 639, 479, 1},
        {"a steady block does not blink", false, 0, 0, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drawn anew for each row, since the phase differs between rows; the text screen itself
        // stays unchanged.
        const desktop::Frame frame = desktop::shownFrame(platform, row.blinkVisible);
        EXPECT_EQ(frame[static_cast<std::size_t>(row.y) * width + row.x], row.colour);
    }
}

TEST(PicturesFolder, ComesFromUserDirsWithHomeExpanded) {
    struct Row {
        const char* name;
        std::string userDirs;
        // Empty when the text names no usable folder. A value counts here only when it is quoted
        // and, once $HOME is replaced, is an absolute path other than the home folder.
        std::optional<fs::path> expected;
    };
    const Row rows[] = {
        {"under home", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", fs::path("/home/p/Pictures")},
        {"absolute", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n",
         fs::path("/srv/pics")},
        {"the last one counts", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n",
         fs::path("/b")},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"home itself means none", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"no line end", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", fs::path("/home/p/Bilder")},
        {"nothing", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(desktop::picturesFolderIn(row.userDirs, "/home/p"), row.expected);
    }
}

// The usual rule, each step passed over when its folder does not exist:
// $XDG_PICTURES_DIR, user-dirs.dirs, ~/Pictures, the home folder.
TEST(PicturesFolder, FollowsTheUsualRuleInItsOrder) {
    TemporaryFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path elsewhere = folder.path() / "elsewhere";
    const fs::path named = folder.path() / "named";
    struct Row {
        const char* name;
        bool picturesUnderHome;
        std::string userDirs; // empty: no user-dirs.dirs
        std::string variable; // $XDG_PICTURES_DIR
        fs::path expected;
    };
    // An absolute path, written without $HOME, to a folder that is created below. The next text
    // names a folder under home that no row creates, so the search has to move on.
    const std::string namesNamed = "XDG_PICTURES_DIR=\"" + named.string() + "\"\n";
    const std::string namesMissing = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const Row rows[] = {
        {"nothing at all: the home folder", false, "", "", home},
        {"~/Pictures when it exists", true, "", "", home / "Pictures"},
        {"user-dirs.dirs over ~/Pictures", true, namesNamed, "", named},
        {"a named folder that does not exist is passed over", true, namesMissing, "",
         home / "Pictures"},
        {"... to the home folder", false, namesMissing, "", home},
        {"the variable over user-dirs.dirs", true, namesNamed, elsewhere.string(), elsewhere},
        {"a variable naming no folder is passed over", true, namesNamed,
         (folder.path() / "none").string(), named},
        {"a relative variable is passed over", false, "", "elsewhere", home},
    };
    // These two lie outside home, so they outlast the clearing in the loop and need creating only
    // once.
    fs::create_directories(elsewhere);
    fs::create_directories(named);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Home is rebuilt for each row, or leftovers would decide the result: the rows before "...
        // to the home folder" create Pictures, and that row expects it to be absent.
        fs::remove_all(home);
        fs::create_directories(home / ".config");
        if (row.picturesUnderHome) {
            fs::create_directories(home / "Pictures");
        }
        if (!row.userDirs.empty()) {
            putFile(home / ".config/user-dirs.dirs", row.userDirs);
        }
        // Home comes first and the pictures variable last. Passing them in as values keeps the
        // test independent of the real environment of whoever runs it.
        const desktop::Environment environment{home.string(), "", "", row.variable};
        EXPECT_EQ(desktop::picturesFolder(environment, "/data"), row.expected);
    }
    // With no home there is nothing left to fall back on but the second argument. The rows above
    // pass it too, and none of them may return it.
    EXPECT_EQ(desktop::picturesFolder(desktop::Environment{"", "", "", ""}, "/data"), "/data")
        << "without a home folder";
}

// The home folder must match as whole path parts: /home/pat begins with the letters of /home/p but
// is not under it, so it stays as it is. A slash at the end of home makes no difference, and an
// empty home shortens nothing.
TEST(PicturesFolder, IsNamedUnderTheHomeFolderWithATilde) {
    struct Row {
        fs::path folder;
        std::string home;
        std::string shown;
    };
    const Row rows[] = {
        {"/home/p/Pictures", "/home/p", "~/Pictures"},
        {"/home/p/Pictures", "/home/p/", "~/Pictures"},
        {"/home/p/a/b", "/home/p", "~/a/b"},
        {"/home/p", "/home/p", "~"},
        {"/home/pat/Pictures", "/home/p", "/home/pat/Pictures"},
        {"/srv/pictures", "/home/p", "/srv/pictures"},
        {"/home/p/Pictures", "", "/home/p/Pictures"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(desktop::shownFolder(row.folder, row.home), row.shown)
            << row.folder << " with home " << row.home;
    }
}

} // namespace
