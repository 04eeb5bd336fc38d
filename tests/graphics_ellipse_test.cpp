// The ellipse outline: the shapes the game depends on, pixel for pixel where it matters,
// the extents for other aspects, closed outlines, and clipping point by point.
#include "tests/graphics_test_support.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Draws ellipse outlines and checks the coloured pixels as a set of offsets from the centre, so
// expected shapes do not depend on where they are drawn. Each drawing starts on a fresh Canvas,
// since pixels left by an earlier outline would join the set. The checks go from one outline
// listed row by row, through pixel counts and extents, to a flood fill that looks for gaps and a
// comparison of clipped outlines with a whole one. This centre leaves room for the largest radius
// used here, 200, with 40 rows to spare above.
constexpr int cx = 320;
constexpr int cy = 240;

struct Extent {
    int left = 0, right = 0, up = 0, down = 0;
};

// Keeps the furthest reach in the four directions, starting from 0, so {-3, 1} gives left 3, right
// 0, up 0, down 1. An empty set gives the same zeros as a lone centre pixel, which is why the
// radius 0 cases pin the pixel count too.
Extent extentOf(const std::set<std::pair<int, int>>& offsets) {
    Extent e;
    for (const auto& [dx, dy] : offsets) {
        e.left = std::max(e.left, -dx);
        e.right = std::max(e.right, dx);
        e.up = std::max(e.up, -dy);
        e.down = std::max(e.down, dy);
    }
    return e;
}

TEST(GraphicsEllipse, ATreeTopHasExactlyTheseRows) {
    Canvas run;
    run.graphics.drawEllipse(cx, cy, 6, 2);
    std::set<std::pair<int, int>> expected;
    // Mirrors a row to the other side of the centre. For dy 0 both inserts name the same offset
    // and the set keeps one.
    const auto row = [&expected](int dy, std::initializer_list<int> dxs) {
        for (const int dx : dxs) {
            expected.insert({dx, dy});
            expected.insert({dx, -dy});
        }
    };
    row(6, {-2, -1, 0, 1, 2});
    row(5, {-3, 3});
    row(4, {-4, 4});
    row(3, {-5, 5});
    row(2, {-6, 6});
    row(1, {-6, 6});
    row(0, {-6, 6});
    // Guards the table itself: 5 pixels twice for row 6, 2 twice for rows 5 to 1, and 2 for row 0
    // make 10 + 20 + 2 = 32.
    EXPECT_EQ(expected.size(), 32u);
    EXPECT_EQ(offsetsOf(run.graphics, 2, cx, cy), expected);
}

TEST(GraphicsEllipse, ShapesHaveTheirPixelCountsAndExtents) {
    struct Case {
        std::string name;
        float radius;
        std::optional<float> aspect;
        std::size_t pixels; // 0: not pinned
        Extent extent;
    };
    // The radius lies along the longer axis. An aspect below 1 shrinks the height, 60 * 0.2 = 12,
    // and one above 1 shrinks the width, 40 / 4 = 10. A shortened 2.5 becomes 3 here, whereas a
    // coordinate of 2.5 would go to the even 2.
    const Case cases[] = {
        {"the sun or moon", 30, std::nullopt, 168, {30, 30, 30, 30}},
        {"aspect exactly 1", 30, 1.0f, 168, {30, 30, 30, 30}},
        {"a cloud", 60, 0.2f, 248, {60, 60, 12, 12}},
        {"the largest explosion ring", 50, 0.3f, 0, {50, 50, 15, 15}},
        {"the smallest explosion ring", 1, 0.3f, 3, {1, 1, 0, 0}},
        {"radius 0", 0, std::nullopt, 1, {0, 0, 0, 0}},
        {"radius 0.4 rounds to 0", 0.4f, 0.3f, 1, {0, 0, 0, 0}},
        {"a tall ellipse", 40, 2.0f, 0, {20, 20, 40, 40}},
        {"aspect 0.5: 2.5 rounds up", 5, 0.5f, 0, {5, 5, 3, 3}},
        {"aspect 2: 2.5 rounds up", 5, 2.0f, 0, {3, 3, 5, 5}},
        {"aspect 4", 40, 4.0f, 0, {10, 10, 40, 40}},
        {"aspect 0: a flat line", 10, 0.0f, 21, {10, 10, 0, 0}},
        {"aspect just below 1 is no scaling", 30, 0.999995f, 168, {30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        Canvas run;
        run.graphics.drawEllipse(cx, cy, c.radius, 7, c.aspect);
        const auto offsets = offsetsOf(run.graphics, 7, cx, cy);
        if (c.pixels != 0) {
            EXPECT_EQ(offsets.size(), c.pixels) << c.name;
        }
        const Extent e = extentOf(offsets);
        EXPECT_EQ(e.left, c.extent.left) << c.name;
        EXPECT_EQ(e.right, c.extent.right) << c.name;
        EXPECT_EQ(e.up, c.extent.up) << c.name;
        EXPECT_EQ(e.down, c.extent.down) << c.name;
        // Symmetric about both axes.
        for (const auto& [dx, dy] : offsets) {
            EXPECT_TRUE(offsets.count({-dx, dy}) && offsets.count({dx, -dy}))
                << c.name << " at " << dx << "," << dy;
        }
    }
}

TEST(GraphicsEllipse, TheSmallestRingIsThreePixelsOnTheCentreRow) {
    Canvas run;
    run.graphics.drawEllipse(cx, cy, 1, 7, 0.3f);
    const std::set<std::pair<int, int>> expected = {{-1, 0}, {0, 0}, {1, 0}};
    EXPECT_EQ(offsetsOf(run.graphics, 7, cx, cy), expected);
}

// A fill from the centre must stay inside: an outline with a gap between edge
// neighbours would let it flood the whole screen.
TEST(GraphicsEllipse, OutlinesAreClosedForAFillByEdgeNeighbours) {
    const float aspects[] = {0.1f, 0.2f, 0.3f, 0.55f, 1.0f, 1.7f, 3.0f, 8.0f};
    for (int radius = 5; radius <= 200; radius += 13) {
        for (const float aspect : aspects) {
            Canvas run;
            run.graphics.drawEllipse(cx, cy, radius, 7, aspect);
            // Paint and border are the same colour, so a leak would carry 7 out to the screen
            // edges, where the three pixels below are sampled.
            run.graphics.floodFill(cx, cy, 7, 7);
            EXPECT_EQ(run.graphics.pixel(0, 0), 0) << "radius " << radius << " aspect " << aspect;
            EXPECT_EQ(run.graphics.pixel(cx, 0), 0) << "radius " << radius << " aspect " << aspect;
            EXPECT_EQ(run.graphics.pixel(0, cy), 0) << "radius " << radius << " aspect " << aspect;
        }
    }
}

// The part of an outline on the screen is the same whatever lies off it.
TEST(GraphicsEllipse, OutlinesAcrossTheEdgesKeepTheirVisiblePart) {
    struct Case {
        std::string name;
        int x, y;
    };
    const Case cases[] = {{"centre at x 640", 640, 100},
                          {"centre on x 0", 0, 100},
                          {"centre above the top", 300, -5},
                          {"centre on the bottom", 300, 479},
                          {"centre far off", 30000, -30000}};
    for (const Case& c : cases) {
        Canvas whole;
        whole.graphics.drawEllipse(cx, cy, 60, 15, 0.2f);
        // This outline fits wholly on the screen, spanning columns 260 to 380 and rows 228 to 252,
        // so it can serve as the unclipped reference.
        const auto all = offsetsOf(whole.graphics, 15, cx, cy);
        std::set<std::pair<int, int>> visible;
        for (const auto& [dx, dy] : all) {
            const int x = c.x + dx;
            const int y = c.y + dy;
            // Keeps the offsets that land on the screen from the new centre. At x 640 those have
            // dx from -60 to -1; for the centre far off none remain, so the call must draw nothing
            // and still not throw.
            if (x >= 0 && x < GraphicsScreen::width && y >= 0 && y < GraphicsScreen::height) {
                visible.insert({dx, dy});
            }
        }
        Canvas clipped;
        clipped.graphics.drawEllipse(c.x, c.y, 60, 15, 0.2f);
        EXPECT_EQ(offsetsOf(clipped.graphics, 15, c.x, c.y), visible) << c.name;
    }
}

} // namespace
