// The flood fill: the disc of a circle, the cases that change nothing, edge neighbours
// only, and random pictures compared with a plain pixel-by-pixel fill.
#include "tests/graphics_test_support.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// What a fill by edge neighbours must give, one pixel at a time.
GraphicsScreen::Pixels referenceFill(GraphicsScreen::Pixels pixels, int x, int y,
                                     std::uint8_t paint, std::uint8_t border) {
    constexpr int w = GraphicsScreen::width;
    constexpr int h = GraphicsScreen::height;
    std::vector<bool> seen(pixels.size(), false);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        if (px < 0 || px >= w || py < 0 || py >= h || seen[py * w + px] ||
            pixels[py * w + px] == border) {
            continue;
        }
        seen[py * w + px] = true;
        pixels[py * w + px] = paint;
        pending.insert(pending.end(), {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}});
    }
    return pixels;
}

TEST(GraphicsFill, FillingACircleInItsOwnColourMakesADiscOf129Pixels) {
    Canvas run;
    run.graphics.drawEllipse(100, 100, 6, 2);
    run.graphics.floodFill(100, 100, 2, 2);
    EXPECT_EQ(countColour(run.graphics, 2), 129);
    for (int dy = -5; dy <= 5; ++dy) { // the inside of every row is painted
        EXPECT_EQ(run.graphics.pixel(100, 100 + dy), 2) << "row " << dy;
    }
    EXPECT_EQ(run.graphics.pixel(100, 93), 0);
    EXPECT_EQ(run.graphics.pixel(107, 100), 0);
}

TEST(GraphicsFill, StartsThatChangeNothing) {
    struct Case {
        std::string name;
        float x, y;
    };
    // A circle reaching onto the screen from a centre just beyond the left edge.
    const Case cases[] = {{"on the border colour", 94, 100},
                          {"off the left edge", -3, 100},
                          {"off the bottom", 100, 480},
                          {"far off", -20000, 20000},
                          {"just off after rounding", -0.6f, 100}};
    for (const Case& c : cases) {
        Canvas run;
        run.graphics.drawEllipse(100, 100, 6, 2);
        run.graphics.drawEllipse(-3, 100, 6, 2);
        const auto before = run.graphics.pixels();
        run.graphics.floodFill(c.x, c.y, 2, 2);
        run.graphics.floodFill(c.x, c.y, 5, 2);
        EXPECT_TRUE(run.graphics.pixels() == before) << c.name;
    }
}

TEST(GraphicsFill, FillsNeverStepDiagonally) {
    Canvas run;
    run.graphics.drawLine(0, 20, 20, 0, 4); // a diagonal wall across the top-left corner
    run.graphics.floodFill(0, 0, 3, 4);
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x + y < 20; ++x) {
            painted += run.graphics.pixel(x, y) == 3 ? 1 : 0;
        }
    }
    EXPECT_EQ(painted, 20 * 21 / 2) << "the corner is filled";
    EXPECT_EQ(countColour(run.graphics, 3), painted) << "nothing leaked past the wall";
}

TEST(GraphicsFill, AClearedScreenFillsWhole) {
    Canvas run;
    run.graphics.floodFill(320, 240, 9, 10);
    EXPECT_EQ(countColour(run.graphics, 9), GraphicsScreen::width * GraphicsScreen::height);
}

// Random walls of several densities across the top rows, closed off below by a wall,
// filled in the wall colour and in another colour from several starts, give what the
// plain fill gives.
TEST(GraphicsFill, RandomPicturesFillLikeThePlainFill) {
    struct Case {
        unsigned seed;
        double wallDensity;
        bool blobs; // walls as small boxes rather than single pixels
    };
    const Case cases[] = {{1, 0.05, false}, {2, 0.25, false}, {3, 0.4, false},
                          {4, 0.55, false}, {5, 0.02, true},  {6, 0.05, true}};
    for (const Case& c : cases) {
        for (const bool paintIsBorder : {true, false}) {
            Canvas run;
            std::mt19937 random(c.seed);
            std::uniform_real_distribution<double> unit(0, 1);
            std::uniform_int_distribution<int> column(0, GraphicsScreen::width - 1);
            constexpr int patternRows = 64;
            std::uniform_int_distribution<int> row(0, patternRows - 1);
            std::discrete_distribution<int> others({0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1});
            run.graphics.fillBox(0, patternRows, 639, patternRows, 8);
            for (int y = 0; y < patternRows; ++y) {
                for (int x = 0; x < GraphicsScreen::width; ++x) {
                    if (unit(random) < c.wallDensity / (c.blobs ? 40 : 1)) {
                        const int size = c.blobs ? 5 : 0;
                        run.graphics.fillBox(x, y, x + size, y + size / 2, 8);
                    } else if (unit(random) < 0.1) {
                        // Other colours are just inside, among them the neighbours of
                        // the border and paint colours by one bit.
                        run.graphics.setPixel(x, y, others(random));
                    }
                }
            }
            const std::uint8_t paint = paintIsBorder ? 8 : 12;
            for (int start = 0; start < 4; ++start) {
                const int x = column(random);
                const int y = row(random);
                const auto expected = referenceFill(run.graphics.pixels(), x, y, paint, 8);
                run.graphics.floodFill(x, y, paint, 8);
                EXPECT_TRUE(run.graphics.pixels() == expected)
                    << "seed " << c.seed << (paintIsBorder ? " paint = border" : " paint 12")
                    << " start " << start << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
