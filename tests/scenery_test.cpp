// The landscape: backdrop edges, the sun or moon's disc and how it is restored, the
// trees of a run's first game, clipped trees and clouds, the counts, and the cycle of
// clouds and stars drawn within one clock reading.
#include "platform/time_and_chance/random_source.h"
#include "scenery/scenery.h"
#include "tests/graphics_test_support.h"
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
using Offsets = std::set<std::pair<int, int>>;

// One scene's colours, with the name that a failure prints. The four colours differ within each of
// the two sets below, so collecting the pixels of one colour picks out one part of the scene. The
// same number can mean different things in the two sets: 10 is the day's ground and the night's
// trees.
struct Colours {
    std::string name;
    std::uint8_t sky, ground, disc, tree;
};
const Colours day{"day", 9, 10, 14, 2};
const Colours night{"night", 1, 2, 15, 10};
constexpr std::uint8_t brown = 6;
constexpr std::uint8_t white = 15;

// A double whose two top 16-bit words XOR to `high`: stirring with it sets bits 8 to
// 23 of the generator's state to `high`.
double stirringValue(std::uint32_t high) {
    // With the top word of 1.0 in front, the value stays an ordinary number just above 1. The
    // second word is top ^ high, so XORing the two words gives `high` back: for 0x1234 the second
    // word is 0x2DC4, and 0x3FF0 ^ 0x2DC4 is 0x1234. `high` must fit in 16 bits, or it would spill
    // into the top word.
    const std::uint64_t top = 0x3FF0; // the top word of 1.0
    return std::bit_cast<double>(top << 48 | (top ^ high) << 32);
}

// The shape of a tree as offsets from its centre: the filled radius-6 canopy in the tree
// colour, and the 7 x 7 trunk whose top row is the canopy's bottom row.
void treeShape(int cx, int cy, Offsets& canopy, Offsets& trunk) {
    // The tree is drawn on a scratch canvas at (100, 100), away from the edges, so the shape is
    // whole before it is moved to (cx, cy), where it may have points off the screen. Colour 2 is
    // only a marker here: the sets hold positions, not colours.
    Canvas disc;
    disc.graphics.drawEllipse(100, 100, 6, 2);
    disc.graphics.floodFill(100, 100, 2, 2);
    for (const auto& [dx, dy] : offsetsOf(disc.graphics, 2, 100, 100)) {
        // The trunk is expected on top of the canopy, so columns -3 to 3 of row 6 belong to the
        // trunk alone. Points are added to the sets passed in, which lets a caller gather several
        // trees, provided they do not overlap: a shared pixel could land in both sets.
        if (dy < 6 || std::abs(dx) > 3) {
            canopy.insert({cx + dx, cy + dy});
        }
    }
    for (int dy = 6; dy <= 12; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            trunk.insert({cx + dx, cy + dy});
        }
    }
}

// Keeps the points that a clipped drawing can show: columns 0 to width - 1 and rows 0 to height -
// 1.
Offsets onScreen(const Offsets& points) {
    Offsets visible;
    for (const auto& p : points) {
        if (p.first >= 0 && p.first < GraphicsScreen::width && p.second >= 0 &&
            p.second < GraphicsScreen::height) {
            visible.insert(p);
        }
    }
    return visible;
}

TEST(Backdrop, SkyAndGroundMeetAtTheEdgesAsDrawn) {
    for (const Colours& c : {day, night}) {
        GraphicsRun run;
        drawBackdrop(run.platform, c.sky, c.ground);
        struct Probe {
            int x, y;
            std::uint8_t colour;
        };
        // The probes straddle the borders: (0, 300) against (1, 300) for the column of sky left of
        // the ground, (639, 299) against (639, 300) for the horizon.
        const Probe probes[] = {{0, 300, c.sky},      {0, 479, c.sky},   {1, 300, c.ground},
                                {639, 479, c.ground}, {639, 299, c.sky}, {0, 0, c.sky},
                                {320, 240, c.sky},    {1, 299, c.sky},   {639, 300, c.ground}};
        for (const Probe& p : probes) {
            EXPECT_EQ(run.graphics.pixel(p.x, p.y), p.colour)
                << c.name << " at " << p.x << "," << p.y;
        }
        // The ground spans columns 1 to 639 and rows 300 to 479, which makes 115020 pixels. Since
        // the sky must account for the remaining 192180, no pixel can have a third colour.
        EXPECT_EQ(countColour(run.graphics, c.ground), 639 * 180) << c.name;
        EXPECT_EQ(countColour(run.graphics, c.sky), 640 * 480 - 639 * 180) << c.name;
    }
}

TEST(SunOrMoon, TheDiscReachesItsExtentsAndIsSolid) {
    for (const Colours& c : {day, night}) {
        GraphicsRun run;
        drawBackdrop(run.platform, c.sky, c.ground);
        drawSunOrMoon(run.graphics, c.disc);
        // The full width is scanned, not just the disc's part, so a stray pixel or a leaking fill
        // elsewhere in these rows fails too. The circle is centred on (480, 30) with radius 30,
        // and its top and bottom rows are flat runs of 11 pixels.
        for (int i = 0; i < GraphicsScreen::width; ++i) {
            const bool inEdgeRow = i >= 475 && i <= 485;
            EXPECT_EQ(run.graphics.pixel(i, 0) == c.disc, inEdgeRow) << c.name << " row 0, x " << i;
            EXPECT_EQ(run.graphics.pixel(i, 60) == c.disc, inEdgeRow)
                << c.name << " row 60, x " << i;
            EXPECT_NE(run.graphics.pixel(i, 61), c.disc) << c.name << " row 61, x " << i;
        }
        for (int y = 0; y < GraphicsScreen::height; ++y) {
            const bool inEdgeColumn = y >= 25 && y <= 35;
            EXPECT_EQ(run.graphics.pixel(450, y) == c.disc, inEdgeColumn) << c.name << " y " << y;
            EXPECT_EQ(run.graphics.pixel(510, y) == c.disc, inEdgeColumn) << c.name << " y " << y;
            EXPECT_NE(run.graphics.pixel(449, y), c.disc) << c.name << " y " << y;
            EXPECT_NE(run.graphics.pixel(511, y), c.disc) << c.name << " y " << y;
        }
        // Radius 29, one less than the disc's, keeps the jagged rim out of the count: (480, 1)
        // gives 29 * 29 = 841 and is tested, (450, 30) gives 900 and is not.
        int holes = 0;
        for (int y = 0; y <= 60; ++y) {
            for (int x = 450; x <= 510; ++x) {
                const int dx = x - 480;
                const int dy = y - 30;
                holes += dx * dx + dy * dy <= 29 * 29 && run.graphics.pixel(x, y) != c.disc;
            }
        }
        EXPECT_EQ(holes, 0) << c.name;
    }
}

TEST(SunOrMoon, PaintsOverACloudAtItsCentre) {
    GraphicsRun run;
    drawBackdrop(run.platform, day.sky, day.ground);
    // The cloud goes down first, over the place of the disc's centre, so the disc has to be filled
    // across white as well as across sky.
    run.graphics.drawEllipse(470, 35, 60, white, 0.2f);
    run.graphics.floodFill(470, 35, white, white);
    Canvas fresh;
    drawBackdrop(fresh.platform, day.sky, day.ground);
    drawSunOrMoon(fresh.graphics, day.disc);
    drawSunOrMoon(run.graphics, day.disc);
    // Origin (0, 0) turns the offsets into plain screen positions. Only the disc's colour is
    // compared, so cloud still showing around the disc does not matter.
    EXPECT_EQ(offsetsOf(run.graphics, day.disc, 0, 0), offsetsOf(fresh.graphics, day.disc, 0, 0));
}

// A target erased with the sky colour across the disc, then the disc redrawn before the
// next target: only the outline comes back unless the centre was erased too.
TEST(SunOrMoon, RedrawingRestoresTheOutlineOrTheWholeDisc) {
    // `top` and `bottom` are the first and last erased rows, both included. `wholeDisc` tells
    // whether the redrawn disc should be solid again between them.
    struct Case {
        std::string name;
        int top, bottom;
        bool wholeDisc;
    };
    // The centre is on row 30, outside 5 to 20 and 40 to 55 but inside 22 to 37.
    const Case cases[] = {{"band above the centre", 5, 20, false},
                          {"band below the centre", 40, 55, false},
                          {"band across the centre", 22, 37, true}};
    Canvas outline;
    drawBackdrop(outline.platform, day.sky, day.ground);
    outline.graphics.drawEllipse(480, 30, 30, day.disc);
    Canvas fresh;
    drawBackdrop(fresh.platform, day.sky, day.ground);
    drawSunOrMoon(fresh.graphics, day.disc);
    for (const Case& c : cases) {
        GraphicsRun run;
        drawBackdrop(run.platform, day.sky, day.ground);
        drawSunOrMoon(run.graphics, day.disc);
        // The box is wider than the disc, 430 to 530 against 450 to 510, so it wipes the band's
        // rows right across, outline included.
        run.graphics.fillBox(430, c.top, 530, c.bottom, day.sky);
        drawSunOrMoon(run.graphics, day.disc);
        int wrong = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 430; x <= 530; ++x) {
                const bool inBand = y >= c.top && y <= c.bottom;
                // Rows outside the band kept their pixels and must match the full disc. In a band
                // that misses the centre only the outline is back: with rows 5 to 20 erased, (480,
                // 10) stays sky.
                const std::uint8_t expected = c.wholeDisc || !inBand ? fresh.graphics.pixel(x, y)
                                                                     : outline.graphics.pixel(x, y);
                wrong += run.graphics.pixel(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(Trees, TheFirstGameOfARunHasTheSameFirstTrees) {
    GraphicsRun run;
    run.platform.random.nextRandom(); // the colour of the option questions
    drawBackdrop(run.platform, day.sky, day.ground);
    drawTrees(run.platform, day.tree, 3);
    Offsets canopies;
    Offsets trunks;
    // These centres follow from the generator's start state and the one draw above, so an added or
    // dropped draw before the trees would move them. They lie at least 155 columns apart, far more
    // than a tree's width, so the gathered shapes do not overlap.
    for (const auto& [x, y] : {std::pair{341, 379}, {186, 346}, {496, 311}}) {
        treeShape(x, y, canopies, trunks);
    }
    EXPECT_EQ(offsetsOf(run.graphics, day.tree, 0, 0), canopies);
    EXPECT_EQ(offsetsOf(run.graphics, brown, 0, 0), trunks);
}

TEST(Trees, ATreeAtTheLeftEdgeIsClipped) {
    // Find a state whose first tree stands at x = 1.
    GraphicsRun run;
    int y = 0;
    for (std::uint32_t high = 0; high < 0x10000; ++high) {
        // The probe is a copy, so the search leaves the run's own generator where it was.
        RandomSource probe = run.platform.random;
        probe.randomize(stirringValue(high));
        // A tree's column is floor(r * 639) + 1, so column 1 needs a first draw below 1/639.
        if (std::floor(probe.nextRandom() * 639.0f) == 0) {
            // Stirred from the same state with the same value, the run's generator will hand
            // drawTrees the draws that the probe gets. The second one gives the row: 0.5 would
            // make 60 + 310 = 370. Rows start at 310, so 0 can stand for "not found".
            run.platform.random.randomize(stirringValue(high));
            y = static_cast<int>(std::floor(probe.nextRandom() * 120.0f)) + 310;
            break;
        }
    }
    ASSERT_NE(y, 0) << "no state puts a tree at x 1";
    drawBackdrop(run.platform, day.sky, day.ground);
    drawTrees(run.platform, day.tree, 1);
    Offsets canopy;
    Offsets trunk;
    // Around column 1 the canopy reaches from -5 to 7 and the trunk from -2 to 4, and onScreen
    // drops the negative columns. A drawing that wrapped round would show extra points at the
    // right edge.
    treeShape(1, y, canopy, trunk);
    EXPECT_EQ(offsetsOf(run.graphics, day.tree, 0, 0), onScreen(canopy));
    EXPECT_EQ(offsetsOf(run.graphics, brown, 0, 0), onScreen(trunk));
}

TEST(Clouds, TheFirstCloudAndStarsLandWhereTheGeneratorPutsThem) {
    {
        GraphicsRun run; // the clock reads 12:00:00.00, 43200 seconds
        run.platform.random.nextRandom();
        drawClouds(run.platform, 1);
        Canvas expected;
        expected.graphics.drawEllipse(300, 50, 60, white, 0.2f);
        expected.graphics.floodFill(300, 50, white, white);
        EXPECT_TRUE(run.graphics.pixels() == expected.graphics.pixels());
    }
    {
        GraphicsRun run;
        run.platform.random.nextRandom();
        // On white both stars stand out, and the count below shows that they change exactly two
        // pixels, one each.
        run.graphics.fillBox(0, 0, 639, 479, white);
        drawStars(run.platform, 2);
        EXPECT_EQ(run.graphics.pixel(127, 47), 7);
        EXPECT_EQ(run.graphics.pixel(208, 89), 6);
        EXPECT_EQ(countColour(run.graphics, white), 640 * 480 - 2);
    }
}

TEST(Clouds, ACloudCentredBeyondTheRightEdgeIsAnOutline) {
    GraphicsRun run;
    drawBackdrop(run.platform, day.sky, day.ground);
    // Find a time of day whose clock reading puts the first cloud at x = 640.
    int y = 0;
    // Setting y ends the loop before its body runs again, so startOfDay keeps the matching time
    // and drawClouds below stirs with the same reading as the probe.
    for (int hundredths = 0; hundredths < 24 * 3600 * 100 && y == 0; ++hundredths) {
        // Splits the count into hours, minutes, seconds and hundredths: 4327512 becomes
        // 12:01:15.12.
        run.host.startOfDay = {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60,
                               hundredths % 100};
        RandomSource probe = run.platform.random;
        probe.randomize(run.platform.clock.secondsSinceMidnight());
        // Cloud columns run from 1 to 640. The last is one past the screen's column 639 and needs
        // a draw of at least 639/640.
        if (std::floor(probe.nextRandom() * 640.0f) + 1 == 640) {
            y = static_cast<int>(std::floor(probe.nextRandom() * 250.0f)) + 1;
        }
    }
    ASSERT_NE(y, 0) << "no time of day puts a cloud at x 640";
    drawClouds(run.platform, 1);
    Canvas outline;
    outline.graphics.drawEllipse(640, y, 60, white, 0.2f);
    // The white pixels must be the visible part of the outline and nothing more. The pixel 20
    // columns left of the centre is then checked as inside and still sky.
    EXPECT_EQ(offsetsOf(run.graphics, white, 0, 0), offsetsOf(outline.graphics, white, 0, 0));
    EXPECT_EQ(run.graphics.pixel(620, y), day.sky) << "the inside is not filled";
}

// Counts are taken whole: floor(count) items, none below 1.
TEST(SceneryCounts, ACountDrawsItsWholeNumberOfItems) {
    struct Case {
        float count;
        int items;
    };
    const Case cases[] = {{0, 0}, {-3, 0}, {0.5f, 0}, {0.999f, 0}, {1, 1}, {2.9f, 2}, {7, 7}};
    struct Generator {
        std::string name;
        void (*draw)(Platform&, float);
        std::uint8_t background; // a colour the items do not have
    };
    // drawTrees also takes a colour, so a lambda without captures fixes it at 2 and fits the same
    // function pointer as the other two.
    const Generator generators[] = {
        {"trees", [](Platform& p, float n) { drawTrees(p, 2, n); }, 0},
        {"stars", drawStars, white},
        {"clouds", drawClouds, 0},
    };
    for (const Generator& g : generators) {
        for (const Case& c : cases) {
            const std::string row = g.name + " count " + std::to_string(c.count);
            GraphicsRun run;
            run.graphics.fillBox(0, 0, 639, 479, g.background);
            const auto blank = run.graphics.pixels();
            g.draw(run.platform, c.count);
            const auto byCount = run.graphics.pixels();
            const std::uint32_t stateByCount = run.platform.random.state();
            // The same items drawn one call at a time, each of them seen.
            run.graphics.fillBox(0, 0, 639, 479, g.background);
            // The second pass must start from the same generator state as the single call, or its
            // items would land elsewhere. The background is repainted once, before the loop, so
            // the items pile up as they do in one call.
            run.platform.random = RandomSource{};
            for (int item = 1; item <= c.items; ++item) {
                const auto before = run.graphics.pixels();
                g.draw(run.platform, 1);
                EXPECT_TRUE(run.graphics.pixels() != before) << row << ": item " << item;
            }
            EXPECT_TRUE(byCount == run.graphics.pixels()) << row;
            EXPECT_EQ(stateByCount, run.platform.random.state()) << row;
            // A count below 1 must leave the generator alone as well as the picture: no draw and
            // no stir.
            if (c.items == 0) {
                EXPECT_TRUE(byCount == blank) << row;
                EXPECT_EQ(stateByCount, RandomSource::startState) << row;
            }
        }
    }
}

TEST(SceneryCounts, TreesTakeTwoNumbersEachAndNeverStir) {
    GraphicsRun run;
    drawBackdrop(run.platform, day.sky, day.ground);
    RandomSource expected;
    // 12.5 is taken as 12 trees, each using one number for its column and one for its row, so 24
    // draws.
    for (int draw = 0; draw < 2 * 12; ++draw) {
        expected.nextRandom();
    }
    run.host.startOfDay = {7, 30, 0, 0}; // a clock reading that a stir would show
    drawTrees(run.platform, 2, 12.5f);
    EXPECT_EQ(run.platform.random.state(), expected.state());
}

// Stirring keeps the low byte of the state, which every draw moves on: within one
// clock reading the low byte comes back after 256 draws.
TEST(SceneryCycles, CloudsAndStarsWithinOneClockReadingRepeatAfterACycle) {
    struct Case {
        std::string name;
        void (*draw)(Platform&, float);
        int cycle;
        std::uint8_t background; // a colour no item has
    };
    // A cloud takes two draws, its column and its row, so 256 draws make 128 clouds. For stars,
    // 256 is the most that the values of one byte allow.
    const Case cases[] = {{"clouds", drawClouds, 128, 0}, {"stars", drawStars, 256, white}};
    for (const Case& c : cases) {
        GraphicsRun run;
        run.platform.random.nextRandom();
        std::vector<std::uint64_t> pictures;
        std::unordered_set<std::uint64_t> distinct;
        run.graphics.fillBox(0, 0, 639, 479, c.background);
        const std::uint64_t blank = pictureHash(run.graphics);
        for (int item = 1; item <= c.cycle + 1; ++item) {
            // Repainting before each item leaves one item per picture, so equal hashes mean the
            // same item in the same place.
            run.graphics.fillBox(0, 0, 639, 479, c.background);
            c.draw(run.platform, 1);
            pictures.push_back(pictureHash(run.graphics));
            EXPECT_NE(pictures.back(), blank) << c.name << " item " << item << " is not seen";
            if (item <= c.cycle) {
                distinct.insert(pictures.back());
            }
        }
        // A shorter cycle would repeat a hash early and make the set smaller. The item after the
        // cycle is kept out of the set and compared with the first one instead: pictures[128] is
        // the 129th cloud.
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.cycle)) << c.name;
        EXPECT_EQ(pictures[c.cycle], pictures[0]) << c.name << ": item " << c.cycle + 1;
    }
}

} // namespace
