// The size and place of a new window in the usable area of its display: remembered and
// asked-for sizes that fit or not, desktops with panels, a second display, screens
// smaller than the picture, and a window manager's frame.
#include "platform/window/window_fit.h"
#include <gtest/gtest.h>

namespace {

using window::ScreenArea;
using window::WindowFrame;

constexpr ScreenArea fullHd{0, 0, 1920, 1080};
constexpr ScreenArea sxga{0, 0, 1280, 1024};
// As the expected places show, 20 is the height above the window, 5 the height below it and 1 the
// width at each side.
constexpr WindowFrame openboxFrame{20, 1, 5, 1};

// A wanted size that fits is kept and centred. Otherwise the plan takes the largest whole multiple
// of 640 x 480 that fits or, where not even one fits, the largest 4:3 size, down to 160 x 120.
// Centring 1000 x 600 on 1920 x 1080 gives x = (1920 - 1000) / 2 = 460 and y = (1080 - 600) / 2 =
// 240.
TEST(WindowFit, OpensInsideTheUsableAreaAtTheLargestSizeThatFits) {
    struct Row {
        const char* name;
        // Zero for both sizes stands for nothing remembered.
        int wantedWidth;
        int wantedHeight;
        ScreenArea usable;
        WindowFrame frame;
        // The window without its frame. With the frame on 1280 x 1024, 1024 - 20 - 5 - 960 leaves
        // 39 free; half of it, 19, below the 20 of the title bar gives y = 39.
        ScreenArea expected;
        // True where a wanted size had to give way; with nothing remembered it stays false however
        // small the window gets.
        bool reduced;
    };
    // The usable area's offset carries over: under the panel at y = 100, a height of 480 in 924
    // starts at 100 + 222 = 322. In the 601 x 400 row a height of 400 has no whole 4:3 width, so
    // it drops to 399, which gives 532.
    const Row rows[] = {
        {"nothing remembered: the largest whole multiple",
         0,
         0,
         fullHd,
         {},
         {320, 60, 1280, 960},
         false},
        {"nothing remembered on a 5:4 screen", 0, 0, sxga, {}, {0, 32, 1280, 960}, false},
        {"a remembered size that fits stays", 1000, 600, fullHd, {}, {460, 240, 1000, 600}, false},
        {"a remembered size as large as the area stays",
         1920,
         1080,
         fullHd,
         {},
         {0, 0, 1920, 1080},
         false},
        {"a remembered 1600 x 1200 on 1920 x 1080: two times",
         1600,
         1200,
         fullHd,
         {},
         {320, 60, 1280, 960},
         true},
        {"too wide only", 2000, 600, fullHd, {}, {320, 60, 1280, 960}, true},
        {"scale 3 on 1920 x 1080", 1920, 1440, fullHd, {}, {320, 60, 1280, 960}, true},
        {"scale 10 on 1920 x 1080", 6400, 4800, fullHd, {}, {320, 60, 1280, 960}, true},
        {"scale 3 on a 4K screen fits",
         1920,
         1440,
         {0, 0, 3840, 2160},
         {},
         {960, 360, 1920, 1440},
         false},
        {"a panel at the top", 0, 0, {0, 30, 1920, 1050}, {}, {320, 75, 1280, 960}, false},
        {"a panel that leaves no room for two times",
         1280,
         960,
         {0, 100, 1280, 924},
         {},
         {320, 322, 640, 480},
         true},
        {"the second display", 1600, 1200, {1920, 0, 1280, 1024}, {}, {1920, 32, 1280, 960}, true},
        {"a display smaller than the picture: the largest 4:3",
         0,
         0,
         {0, 0, 800, 450},
         {},
         {100, 0, 600, 450},
         false},
        {"... and a remembered 640 x 480 on it",
         640,
         480,
         {0, 0, 800, 450},
         {},
         {100, 0, 600, 450},
         true},
        {"a 4:3 size to the point", 0, 0, {0, 0, 601, 400}, {}, {34, 0, 532, 399}, false},
        {"a tiny display still gets the smallest window",
         0,
         0,
         {0, 0, 100, 80},
         {},
         {0, 0, 160, 120},
         false},
        {"the title bar and bottom edge count",
         1280,
         1024,
         sxga,
         openboxFrame,
         {0, 39, 1280, 960},
         true},
        {"thin side borders beside a window as wide as the screen do not",
         0,
         0,
         sxga,
         openboxFrame,
         {0, 39, 1280, 960},
         false},
        {"with room for the borders they are inside",
         1440,
         1080,
         fullHd,
         openboxFrame,
         {320, 67, 1280, 960},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const window::WindowPlan plan =
            window::planWindow(row.wantedWidth, row.wantedHeight, row.usable, row.frame);
        EXPECT_EQ(plan.window, row.expected) << plan.window.x << "," << plan.window.y << " "
                                             << plan.window.width << "x" << plan.window.height;
        EXPECT_EQ(plan.reduced, row.reduced);
        // The smallest window is larger than a tiny display, as 160 x 120 on 100 x 80, so it
        // cannot lie inside and is not checked there.
        if (row.usable.width >= window::smallestFittedWidth) {
            EXPECT_TRUE(window::liesInside(plan.window, row.usable, row.frame));
        }
    }
}

// The frame must be inside as well, except side borders that have no room. A 1280 wide window on a
// 1280 wide screen passes without them, while a 1000 wide one at x = 0 fails because its left
// border falls at -1. The bottom edge row fails by one: 50 + 970 + 5 = 1025 against 1024.
TEST(WindowFit, TellsAWindowOffTheScreenOrUnderAPanel) {
    struct Row {
        const char* name;
        ScreenArea window;
        ScreenArea usable;
        WindowFrame frame;
        bool inside;
    };
    const Row rows[] = {
        {"centred", {320, 60, 1280, 960}, fullHd, openboxFrame, true},
        {"above the screen", {160, -60, 1600, 1200}, fullHd, {}, false},
        {"the title bar above the screen", {0, 10, 1280, 960}, sxga, openboxFrame, false},
        {"the bottom edge below it", {0, 50, 1280, 970}, sxga, openboxFrame, false},
        {"under a top panel", {0, 50, 1280, 960}, {0, 100, 1280, 924}, {}, false},
        {"off the right of the first display", {1000, 0, 1280, 960}, {0, 0, 1920, 1080}, {}, false},
        {"on the second display", {1920, 32, 1280, 960}, {1920, 0, 1280, 1024}, {}, true},
        {"a side border off a full-width window", {0, 40, 1280, 960}, sxga, openboxFrame, true},
        {"a side border off where there is room for it",
         {0, 40, 1000, 750},
         sxga,
         openboxFrame,
         false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(window::liesInside(row.window, row.usable, row.frame), row.inside) << row.name;
    }
}

// Scale 10 asks for 10 x 640 by 10 x 480. The plan and the message are given the same area, or the
// text would name a screen that the size was not worked out for.
TEST(WindowFit, SaysInOneLineWhatAScaleThatDoesNotFitOpensAt) {
    const window::WindowPlan plan = window::planWindow(6400, 4800, fullHd);
    EXPECT_EQ(window::scaleDoesNotFit(10, plan, fullHd),
              "a window at scale 10 (6400 x 4800) does not fit the screen's 1920 x 1080: it "
              "opens at 1280 x 960");
}

} // namespace
