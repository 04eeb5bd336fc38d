// The smoothing of the enlarged image down to the picture: a part smoothed alone is the
// very part of the whole smoothing, the unenlarged image smooths as its enlargement, an
// image of the picture's own size passes unchanged, and edges between enlarged pixels
// blur over one picture pixel at most.
#include "platform/window/picture_smoothing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using window::PictureRect;

// Fills the pictures before smoothing, so that pixels left unwritten can be told apart. Its top
// byte is 0x12, while the pattern's pixels have 0xFF there, so the two cannot be confused.
constexpr std::uint32_t untouched = 0x12345678u;

// Owns its pixels row by row without padding. The source and target views hold bare pointers into
// the vector, so the image must outlive them and the vector must not be resized while they are in
// use.
struct Image {
    Image(int width, int height, std::uint32_t fill)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}
    // Leaves out the scale, so the pixels count as stored at their full size.
    window::PixelSource source() const { return {pixels.data(), width, width, height}; }
    window::PixelTarget target() { return {pixels.data(), width, width, height, 0, 0}; }
    // The cast makes the index arithmetic run in size_t. Nothing checks the range: an x equal to
    // the width would reach the first pixel of the next row.
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// An image of every kind of neighbour: the pixels of a small pattern, each enlarged to a
// block, as the whole-multiple conversion makes them.
Image enlargedPattern(int width, int height, int blockWidth, int blockHeight) {
    Image image(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Steps of 7 across and 13 down give touching blocks different numbers. With 2 x 2
            // blocks, pixel (3, 0) lies in block 1 and gets 7, and pixel (0, 2) gets 13.
            const unsigned cell =
                static_cast<unsigned>((x / blockWidth) * 7 + (y / blockHeight) * 13);
            // The multiplier is odd, so different cell numbers keep different low 24 bits, and
            // therefore different colours, after the product wraps. The top byte is forced to
            // 0xFF, which makes every pixel opaque.
            image.at(x, y) = 0xFF000000u | ((cell * 0x9E3779B1u) & 0x00FFFFFFu);
        }
    }
    return image;
}

// Smooths each picture once as a whole and then part by part into fresh images. Inside the part
// the pixels must match the whole exactly; outside it they must keep the fill. This is what allows
// a partial update to be laid over an older picture without a visible seam.
TEST(PictureSmoothing, APartSmoothedAloneIsThatPartOfTheWholeSmoothing) {
    struct Row {
        const char* name;
        int imageWidth;
        int imageHeight;
        int pictureWidth;
        int pictureHeight;
    };
    const Row rows[] = {
        {"text screen at 1000 x 750", 1280, 800, 1000, 750},
        {"text screen at 1920 x 1440", 1920, 1600, 1920, 1440},
        {"graphics screen at 1600 x 1200", 1920, 1440, 1600, 1200},
        {"graphics screen at 700 x 525", 1280, 960, 700, 525},
    };
    // All parts fit the smallest picture, 700 x 525; the one at 690, 500 ends exactly at its
    // corner. Single pixels, thin strips and edges are where a wrong start position or a missing
    // neighbour would show.
    const PictureRect parts[] = {{0, 0, 1, 1},     {3, 5, 17, 9},      {100, 200, 64, 33},
                                 {0, 300, 700, 2}, {690, 500, 10, 25}, {250, 0, 1, 525}};
    for (const Row& row : rows) {
        const Image image = enlargedPattern(row.imageWidth, row.imageHeight, 2, 2);
        Image whole(row.pictureWidth, row.pictureHeight, untouched);
        window::smoothPicturePart(image.source(), row.pictureWidth, row.pictureHeight,
                                  {0, 0, row.pictureWidth, row.pictureHeight}, whole.target());
        for (const PictureRect& part : parts) {
            // Made anew for each part, since pixels left from the part before would break the
            // check on the outside.
            Image alone(row.pictureWidth, row.pictureHeight, untouched);
            window::smoothPicturePart(image.source(), row.pictureWidth, row.pictureHeight, part,
                                      alone.target());
            for (int y = 0; y < row.pictureHeight; ++y) {
                for (int x = 0; x < row.pictureWidth; ++x) {
                    const bool inside = x >= part.x && x < part.x + part.width && y >= part.y &&
                                        y < part.y + part.height;
                    ASSERT_EQ(alone.at(x, y), inside ? whole.at(x, y) : untouched)
                        << row.name << ", part at " << part.x << ", " << part.y << ": pixel " << x
                        << ", " << y;
                }
            }
        }
    }
}

// A base image enlarged by whole multiples with nearest neighbour.
Image enlarge(const Image& base, window::WholeScale scale) {
    // Pixel (x, y) copies base pixel (x / scale.x, y / scale.y): at a scale of 2 by 3, pixel (5,
    // 7) comes from (2, 2). Both scales must be at least 1, which wholeScaleFor provides.
    Image image(base.width * scale.x, base.height * scale.y, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.at(x, y) =
                base.pixels[static_cast<std::size_t>(y / scale.y) * base.width + x / scale.x];
        }
    }
    return image;
}

// Ties areaInPicture to the smoothing. The picture is smoothed, an area of the base changes, and
// only the rectangle given for that area is smoothed again. The result must equal a picture
// smoothed afresh, so a rectangle one pixel too small would leave an old blended pixel at its rim
// and fail.
TEST(PictureSmoothing, SmoothingWhereAChangedAreaShowsRenewsThePicture) {
    struct Row {
        const char* name;
        int baseHeight;
        int pictureWidth;
        int pictureHeight;
        PictureRect changed; // in base pixels
    };
    const Row rows[] = {
        {"a text cell at 1000 x 750", 400, 1000, 750, {80, 32, 8, 16}},
        {"the last text cell at 1920 x 1440", 400, 1920, 1440, {632, 384, 8, 16}},
        {"one grid pixel at 1600 x 1200", 480, 1600, 1200, {321, 239, 1, 1}},
        {"the top-left grid pixel at 700 x 525", 480, 700, 525, {0, 0, 1, 1}},
        {"a target's box at 1001 x 750", 480, 1000, 750, {400, 100, 31, 23}},
    };
    for (const Row& row : rows) {
        // Placed at the origin, so that the window rectangle from areaInPicture is also a
        // rectangle within the picture, as smoothPicturePart expects.
        const PictureRect picture{0, 0, row.pictureWidth, row.pictureHeight};
        const window::WholeScale scale = window::wholeScaleFor(picture, 640, row.baseHeight);
        Image base = enlargedPattern(640, row.baseHeight, 1, 1);
        Image shown(row.pictureWidth, row.pictureHeight, untouched);
        window::smoothPicturePart(enlarge(base, scale).source(), row.pictureWidth,
                                  row.pictureHeight, picture, shown.target());
        for (int y = row.changed.y; y < row.changed.y + row.changed.height; ++y) {
            for (int x = row.changed.x; x < row.changed.x + row.changed.width; ++x) {
                // Inverts the three colour bytes and keeps the top one, so every pixel in the area
                // is sure to change.
                base.at(x, y) ^= 0x00FFFFFFu;
            }
        }
        const Image image = enlarge(base, scale);
        // At 1000 x 750 the text cell at 80, 32 spans picture columns 125 to 137.5. Column 137
        // mixes the cell with its neighbour, so it has to be renewed as well.
        window::smoothPicturePart(image.source(), row.pictureWidth, row.pictureHeight,
                                  window::areaInPicture(picture, 640, row.baseHeight, row.changed),
                                  shown.target());
        Image fresh(row.pictureWidth, row.pictureHeight, untouched);
        window::smoothPicturePart(image.source(), row.pictureWidth, row.pictureHeight, picture,
                                  fresh.target());
        EXPECT_EQ(shown.pixels, fresh.pixels) << row.name;
    }
}

// Smooths each screen twice, once from an image really enlarged and once from the base pixels with
// a scale beside them, and demands equal output. The scales differ between the axes in some rows:
// the text screen at 1280 x 960 uses 2 across and 3 down, so mixing up the two would show.
TEST(PictureSmoothing, TheBaseImageStandsForItsEnlargementPixelForPixel) {
    struct Row {
        const char* name;
        int baseHeight;
        int pictureWidth;
        int pictureHeight;
    };
    const Row rows[] = {
        {"text screen at 1280 x 960", 400, 1280, 960},
        {"text screen at 1000 x 750", 400, 1000, 750},
        {"graphics screen at 1600 x 1200", 480, 1600, 1200},
        {"graphics screen at 700 x 525", 480, 700, 525},
        {"text screen at 2560 x 1920", 400, 2560, 1920},
    };
    for (const Row& row : rows) {
        const PictureRect picture{0, 0, row.pictureWidth, row.pictureHeight};
        const window::WholeScale scale = window::wholeScaleFor(picture, 640, row.baseHeight);
        const Image base = enlargedPattern(640, row.baseHeight, 1, 1);
        const Image image = enlarge(base, scale);
        Image fromEnlarged(row.pictureWidth, row.pictureHeight, untouched);
        window::smoothPicturePart(image.source(), row.pictureWidth, row.pictureHeight, picture,
                                  fromEnlarged.target());
        // The second value is the length of a stored row, in base pixels, while the next two give
        // the enlarged size. For the first row these are 640, 1280 and 1200; the scale leads from
        // an enlarged position back to a stored pixel.
        const window::PixelSource standing{base.pixels.data(), base.width, image.width,
                                           image.height, scale};
        Image fromBase(row.pictureWidth, row.pictureHeight, untouched);
        window::smoothPicturePart(standing, row.pictureWidth, row.pictureHeight, picture,
                                  fromBase.target());
        EXPECT_EQ(fromBase.pixels, fromEnlarged.pixels) << row.name;
    }
}

// With blocks of one pixel all direct neighbours differ, so a shift by one pixel or the slightest
// mixing would change the result. The top byte must come through as well.
TEST(PictureSmoothing, AnImageOfThePicturesSizePassesUnchanged) {
    const Image image = enlargedPattern(640, 480, 1, 1);
    Image picture(640, 480, untouched);
    window::smoothPicturePart(image.source(), 640, 480, {0, 0, 640, 480}, picture.target());
    EXPECT_EQ(picture.pixels, image.pixels);
}

// The edge lies at image column 640, the middle, and so at half the picture's width. At width 700
// that is 350, between two pixels, and nothing needs blending; at 641 it is 320.5, so pixel 320
// covers both colours and may be grey.
TEST(PictureSmoothing, AnEdgeBlursOverOnePicturePixelAtMost) {
    // Black beside white, the edge on a block boundary of the enlarged image, smoothed to
    // sizes between one and two image pixels per picture pixel.
    for (const int pictureWidth : {641, 700, 853, 960, 1279}) {
        Image image(1280, 4, 0xFF000000u);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 640; x < image.width; ++x) {
                image.at(x, y) = 0xFFFFFFFFu;
            }
        }
        Image picture(pictureWidth, 4, untouched);
        window::smoothPicturePart(image.source(), pictureWidth, 4, {0, 0, pictureWidth, 4},
                                  picture.target());
        // Counts the pixels that are neither pure black nor pure white; one left unwritten would
        // count too. Row 1 is enough, since all four rows of the image are alike.
        int blended = 0;
        for (int x = 0; x < pictureWidth; ++x) {
            const std::uint32_t pixel = picture.at(x, 1);
            const std::uint32_t previous = x > 0 ? picture.at(x - 1, 1) : 0xFF000000u;
            blended += pixel != 0xFF000000u && pixel != 0xFFFFFFFFu ? 1 : 0;
            // One colour byte will do, as the image holds only black and white. Brightness may not
            // fall from left to right, so together with the count this permits a black run, one
            // grey pixel at most and a white run, with no darker or lighter fringe.
            ASSERT_GE(pixel & 0xFF, previous & 0xFF) << pictureWidth << ": column " << x;
        }
        EXPECT_LE(blended, 1) << "picture width " << pictureWidth;
        // The far corners must be exact, which shows that the weights add up to the full value and
        // that nothing is read from beyond the image's edges.
        EXPECT_EQ(picture.at(0, 0), 0xFF000000u) << pictureWidth;
        EXPECT_EQ(picture.at(pictureWidth - 1, 3), 0xFFFFFFFFu) << pictureWidth;
    }
}

// The same check turned on its side, read from base pixels with a scale. Width 8 equals the
// enlarged image's own width, while 7 makes the smoothing work across as well as down, so both
// cases must blend rows alike.
TEST(PictureSmoothing, AnEdgeBetweenRowsBlursOverOnePicturePixelAtMost) {
    // Black above white, the edge on a block boundary of the enlarged image, smoothed to
    // heights between one and two image rows per picture row, at the image's own width
    // and at a width of its own.
    for (const int pictureWidth : {8, 7}) {
        for (const int pictureHeight : {641, 700, 853, 960, 1279}) {
            Image base(4, 640, 0xFF000000u);
            for (int y = 320; y < base.height; ++y) {
                for (int x = 0; x < base.width; ++x) {
                    base.at(x, y) = 0xFFFFFFFFu;
                }
            }
            // Stands for an image of 8 x 1280, so the edge at base row 320 lies at enlarged row
            // 640. For a picture 853 rows high that is row 426.5, and row 426 is the one that may
            // be grey.
            const window::PixelSource image{base.pixels.data(), base.width, 8, 1280, {2, 2}};
            Image picture(pictureWidth, pictureHeight, untouched);
            window::smoothPicturePart(image, pictureWidth, pictureHeight,
                                      {0, 0, pictureWidth, pictureHeight}, picture.target());
            int blended = 0;
            for (int y = 0; y < pictureHeight; ++y) {
                const std::uint32_t pixel = picture.at(pictureWidth / 2, y);
                const std::uint32_t previous =
                    y > 0 ? picture.at(pictureWidth / 2, y - 1) : 0xFF000000u;
                blended += pixel != 0xFF000000u && pixel != 0xFFFFFFFFu ? 1 : 0;
                ASSERT_GE(pixel & 0xFF, previous & 0xFF)
                    << pictureWidth << "x" << pictureHeight << ": row " << y;
                // The base has no change of colour along a row, so the first column must equal the
                // middle one exactly. At width 7, rounding in the step across could otherwise tint
                // single columns.
                ASSERT_EQ(picture.at(0, y), pixel)
                    << pictureWidth << "x" << pictureHeight << ": row " << y << " is one colour";
            }
            EXPECT_LE(blended, 1) << pictureWidth << "x" << pictureHeight;
            EXPECT_EQ(picture.at(0, 0), 0xFF000000u);
            EXPECT_EQ(picture.at(pictureWidth - 1, pictureHeight - 1), 0xFFFFFFFFu);
        }
    }
}

} // namespace
