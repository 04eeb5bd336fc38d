// The pointer's arrow: a closed outline around its fill, the tip as the hot spot, and
// whole-multiple enlargement.
#include "platform/window/cursor_arrow.h"
#include <gtest/gtest.h>

namespace {

using window::CursorImage;

// Outside the image reads as 0, the same as an empty pixel, so the neighbour checks need no
// special case at the edges.
std::uint32_t at(const CursorImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return 0;
    }
    return image.pixels[y * image.width + x];
}

TEST(CursorArrow, OutlineClosesTheFillAndTheTipIsTheHotSpot) {
    const CursorImage arrow = window::arrowCursor(1);
    // at() indexes by width and height, so the buffer has to hold that many pixels before it is
    // called.
    ASSERT_EQ(arrow.pixels.size(), static_cast<std::size_t>(arrow.width * arrow.height));
    EXPECT_GT(arrow.height, arrow.width) << "an arrow taller than wide";
    EXPECT_EQ(arrow.hotX, 0);
    EXPECT_EQ(arrow.hotY, 0);
    EXPECT_EQ(at(arrow, 0, 0), window::cursorOutline) << "the tip is drawn";
    int fill = 0;
    for (int y = 0; y < arrow.height; ++y) {
        for (int x = 0; x < arrow.width; ++x) {
            const std::uint32_t pixel = at(arrow, x, y);
            ASSERT_TRUE(pixel == 0 || pixel == window::cursorOutline || pixel == window::cursorFill)
                << x << ", " << y;
            if (pixel != window::cursorFill) {
                continue;
            }
            ++fill;
            // A fill pixel may meet just fill or outline on its four sides. Diagonals are left
            // out, so an outline that steps diagonally still counts as closed.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                EXPECT_NE(at(arrow, x + dx, y + dy), 0u)
                    << "fill at " << x << ", " << y << " touches the outside";
            }
        }
    }
    // Without this an arrow with no fill would pass the loop above.
    EXPECT_GT(fill, 20);
}

TEST(CursorArrow, EnlargesByWholeMultiples) {
    const CursorImage one = window::arrowCursor(1);
    for (const int scale : {2, 3}) {
        const CursorImage big = window::arrowCursor(scale);
        ASSERT_EQ(big.width, one.width * scale);
        ASSERT_EQ(big.height, one.height * scale);
        EXPECT_EQ(big.hotX, 0);
        EXPECT_EQ(big.hotY, 0);
        for (int y = 0; y < big.height; ++y) {
            for (int x = 0; x < big.width; ++x) {
                // Dividing maps a pixel of the large image back to its source: at scale 3, x = 7
                // comes from column 2, as do 6 and 8.
                ASSERT_EQ(at(big, x, y), at(one, x / scale, y / scale))
                    << "scale " << scale << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(window::arrowCursor(0).width, one.width) << "scale 0 draws at 1";
}

} // namespace
