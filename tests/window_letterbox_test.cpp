// The window's letterbox: where the 4:3 picture stands, how window points map onto the
// 640 x 480 grid and back, and the whole-multiple sizes that keep it sharp.
#include "platform/window/letterbox.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using window::PictureRect;

// The picture takes the full window in one direction and is centred in the other, with fractions
// dropped. For 1001 x 700 the height limits it: 700 * 4 / 3 is 933, and (1001 - 933) / 2 puts it
// at x 34. At 641 x 480 the spare column halves to 0, so the picture stays at the left edge. A
// window of no size gives an empty picture.
TEST(Letterbox, FitsTheLargestCentredFourByThreePicture) {
    struct Row {
        const char* name;
        int windowWidth;
        int windowHeight;
        PictureRect expected;
    };
    const Row rows[] = {
        {"exact 2 x", 1280, 960, {0, 0, 1280, 960}},
        {"wide desktop: bars left and right", 1920, 1080, {240, 0, 1440, 1080}},
        {"square: bars above and below", 800, 800, {0, 100, 800, 600}},
        {"one column too wide", 641, 480, {0, 0, 640, 480}},
        {"odd sizes", 1001, 700, {34, 0, 933, 700}},
        {"minimised", 0, 0, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        const PictureRect got = window::fitPicture(row.windowWidth, row.windowHeight);
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.y, row.expected.y) << row.name;
        EXPECT_EQ(got.width, row.expected.width) << row.name;
        EXPECT_EQ(got.height, row.expected.height) << row.name;
    }
}

// A grid coordinate is the distance from the picture's corner times 640 / 1440, rounded down:
// window x 242 gives 2 * 640 / 1440 = 0.89, so 0, and 243 gives 1.33, so 1. Each axis clamps on
// its own, which is why a point on the left bar keeps its row, 240.
TEST(Letterbox, MapsWindowPointsToTheGridAndClampsTheBars) {
    const PictureRect picture = window::fitPicture(1920, 1080); // 240, 0, 1440 x 1080
    struct Row {
        const char* name;
        int windowX;
        int windowY;
        int x;
        int y;
        // False on the bars and outside the window, although x and y still hold a valid grid
        // position then.
        bool inside;
    };
    const Row rows[] = {
        {"top-left pixel", 240, 0, 0, 0, true},
        {"bottom-right pixel", 1679, 1079, 639, 479, true},
        {"centre", 960, 540, 320, 240, true},
        {"a 2.25 x pixel's last point", 242, 2, 0, 0, true},
        {"the next pixel", 243, 3, 1, 1, true},
        {"left bar", 239, 540, 0, 240, false},
        {"right bar", 1680, 540, 639, 240, false},
        {"far off above left", -500, -500, 0, 0, false},
        {"far off below right", 5000, 5000, 639, 479, false},
    };
    for (const Row& row : rows) {
        const window::GridPoint got = window::windowToGrid(picture, row.windowX, row.windowY);
        EXPECT_EQ(got.x, row.x) << row.name;
        EXPECT_EQ(got.y, row.y) << row.name;
        EXPECT_EQ(got.inside, row.inside) << row.name;
    }
}

// Walks along the picture's top row and left column one window point at a time. As the grid
// coordinate may only stay or grow by one, and must end on the last pixel, no grid pixel can be
// skipped. The smallest picture here is 700 x 525, still larger than the grid; one narrower than
// 640 would have to skip columns.
TEST(Letterbox, WindowPointsReachEveryGridPixelInOrder) {
    // Scales that are not whole multiples, with the picture off the window's origin; in
    // pictures at least as large as the grid the pointer can stand on every pixel.
    for (const PictureRect& picture :
         {window::fitPicture(1001, 700), window::fitPicture(1920, 1080),
          window::fitPicture(700, 1000), window::fitPicture(1280, 960)}) {
        const std::string name =
            std::to_string(picture.width) + " x " + std::to_string(picture.height);
        // Starting one before the grid lets the first point pass only if it maps to column 0,
        // since coordinates are clamped and cannot be -1.
        int lastX = -1;
        for (int x = picture.x; x < picture.x + picture.width; ++x) {
            const int gridX = window::windowToGrid(picture, x, picture.y).x;
            ASSERT_TRUE(gridX == lastX || gridX == lastX + 1) << name << " window x " << x;
            lastX = gridX;
        }
        EXPECT_EQ(lastX, window::gridWidth - 1) << name;
        int lastY = -1;
        for (int y = picture.y; y < picture.y + picture.height; ++y) {
            const int gridY = window::windowToGrid(picture, picture.x, y).y;
            ASSERT_TRUE(gridY == lastY || gridY == lastY + 1) << name << " window y " << y;
            lastY = gridY;
        }
        EXPECT_EQ(lastY, window::gridHeight - 1) << name;
    }
}

// The scale is the picture size divided by the base size, rounded up on each axis separately, so
// that the enlarged image is never smaller than the picture. The 400-line text screen in a 1280 x
// 960 picture gives 2 across and 960 / 400 = 2.4, so 3, down. Small and empty pictures still give
// 1, which keeps later divisions by the scale valid.
TEST(Letterbox, WholeScalesCoverThePicture) {
    struct Row {
        const char* name;
        PictureRect picture;
        int baseWidth;
        int baseHeight;
        int x;
        int y;
    };
    const Row rows[] = {
        {"graphics at exactly 2 x", {0, 0, 1280, 960}, 640, 480, 2, 2},
        {"graphics at 2.25 x", {240, 0, 1440, 1080}, 640, 480, 3, 3},
        {"text screen stretched to 4:3", {0, 0, 1280, 960}, 640, 400, 2, 3},
        {"text screen at 1 x", {0, 0, 640, 480}, 640, 400, 1, 2},
        {"picture smaller than the grid", {0, 0, 320, 240}, 640, 480, 1, 1},
        {"minimised", {0, 0, 0, 0}, 640, 480, 1, 1},
    };
    for (const Row& row : rows) {
        const window::WholeScale got =
            window::wholeScaleFor(row.picture, row.baseWidth, row.baseHeight);
        EXPECT_EQ(got.x, row.x) << row.name;
        EXPECT_EQ(got.y, row.y) << row.name;
    }
}

// The area is scaled to the picture, rounded outwards, widened by one pixel on each side, cut at
// the picture's edges and moved by the picture's offset. The cell at 32, 32 spans rows 76.8 to
// 115.2, which round to 76 and 116 and widen to 75 and 117, a height of 42. The last cell has no
// room to widen on the right, hence 17 columns and not 18.
TEST(Letterbox, AreaInPictureCoversTheAreaAndItsSmoothing) {
    struct Row {
        const char* name;
        PictureRect picture;
        int baseHeight;
        // In base pixels, whereas the expected rectangle is in window points.
        PictureRect area;
        PictureRect expected;
    };
    const Row rows[] = {
        {"the whole text screen", {0, 0, 1280, 960}, 400, {0, 0, 640, 400}, {0, 0, 1280, 960}},
        {"one cell at row 3, column 5 of the text screen (2.4 x high)",
         {0, 0, 1280, 960},
         400,
         {32, 32, 8, 16},
         {63, 75, 18, 42}},
        {"the last cell of the text screen",
         {0, 0, 1280, 960},
         400,
         {632, 384, 8, 16},
         {1263, 920, 17, 40}},
        {"a graphics cell on a letterboxed picture",
         {240, 0, 1440, 1080},
         480,
         {0, 464, 8, 16},
         {240, 1043, 19, 37}},
    };
    for (const Row& row : rows) {
        const PictureRect got = window::areaInPicture(row.picture, 640, row.baseHeight, row.area);
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.y, row.expected.y) << row.name;
        EXPECT_EQ(got.width, row.expected.width) << row.name;
        EXPECT_EQ(got.height, row.expected.height) << row.name;
    }
}

// Both directions must fit, so the smaller quotient rounded down decides: 2560 x 1400 gives 4 and
// 2.9, so 2, and forty more lines make it 3. The result does not fall below 1, even where that
// window is larger than the usable area.
TEST(Letterbox, WindowOpensAtTheLargestWholeMultipleThatFits) {
    struct Row {
        int usableWidth;
        int usableHeight;
        int multiple;
    };
    const Row rows[] = {
        {1280, 1024, 2}, {1920, 1040, 2}, {2560, 1400, 2}, {2560, 1440, 3},
        {3840, 2110, 4}, {800, 500, 1},   {600, 400, 1}, // smaller than the grid: still 640 x 480
    };
    for (const Row& row : rows) {
        EXPECT_EQ(window::largestWindowMultiple(row.usableWidth, row.usableHeight), row.multiple)
            << row.usableWidth << " x " << row.usableHeight;
    }
}

// Unlike wholeScaleFor, this rounds to the nearest whole number: 700 / 480 is 1.46 and gives 1,
// 720 / 480 is exactly 1.5 and gives 2. A height of 100 would round to 0 and is held at 1.
TEST(Letterbox, PointerGrowsWithTheNearestWholeScale) {
    struct Row {
        int pictureHeight;
        int scale;
    };
    const Row rows[] = {{480, 1}, {700, 1}, {720, 2}, {960, 2}, {1080, 2}, {1440, 3}, {100, 1}};
    for (const Row& row : rows) {
        const PictureRect picture{0, 0, row.pictureHeight * 4 / 3, row.pictureHeight};
        EXPECT_EQ(window::pointerScale(picture), row.scale) << "height " << row.pictureHeight;
    }
}

} // namespace
