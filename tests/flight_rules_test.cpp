// The stated numbers of a flight, each case naming its rule: where and in which colour a
// target is launched, the explosion's rings, and the pointer that is hidden until the
// first launch. Expected values are worked out from the rules themselves, the draws of
// the random source from its formula.
#include "game/target_flight.h"
#include "tests/game_fixture.h"
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

class FlightRulesTest : public GameTest {};

// The first 300 launches of a run that starts at noon from the start state, with 97 to
// 109 passes of busyWait between launches: each stirs the state with the clock's seconds
// since midnight (43200.00, then 43200.01 from 10 ms on, ...), then draws the top as
// floor(r x 299) + 1 and the colour as floor(r x 14) + 1. Worked out from the generator's
// formula (see random_source_test.cpp), as tops and as colours in hexadecimal digits.
const int launchTops[] = {
    165, 74,  137, 164, 124, 49,  127, 29,  4,   23,  196, 113, 183, 297, 265, 276, 63,  271, 35,
    62,  22,  246, 25,  146, 201, 220, 94,  11,  81,  195, 83,  15,  180, 90,  73,  179, 60,  64,
    142, 263, 19,  39,  211, 128, 198, 13,  280, 212, 78,  286, 270, 77,  257, 261, 40,  161, 216,
    235, 109, 26,  96,  210, 178, 110, 275, 184, 168, 274, 155, 19,  176, 297, 273, 292, 245, 162,
    232, 266, 235, 246, 112, 241, 5,   111, 291, 215, 74,  195, 171, 190, 143, 279, 130, 164, 132,
    144, 10,  139, 122, 149, 109, 34,  191, 13,  288, 8,   181, 98,  168, 282, 250, 261, 127, 256,
    20,  47,  7,   231, 89,  210, 186, 205, 78,  294, 66,  179, 147, 61,  146, 56,  119, 145, 106,
    30,  108, 10,  285, 5,   177, 94,  164, 278, 246, 258, 44,  253, 16,  43,  4,   227, 6,   127,
    182, 202, 75,  291, 282, 97,  65,  296, 162, 71,  54,  160, 42,  45,  123, 245, 1,   20,  192,
    109, 180, 293, 261, 194, 59,  268, 251, 58,  238, 242, 21,  143, 198, 156, 29,  245, 17,  130,
    98,  31,  195, 105, 88,  194, 75,  299, 157, 279, 254, 273, 226, 143, 213, 248, 216, 227, 93,
    222, 285, 92,  272, 197, 275, 97,  73,  92,  45,  181, 32,  66,  34,  46,  211, 41,  103, 130,
    91,  15,  172, 294, 269, 289, 162, 79,  149, 263, 231, 243, 108, 237, 1,   4,   264, 188, 47,
    168, 144, 163, 36,  252, 24,  137, 105, 117, 202, 112, 174, 201, 162, 86,  164, 66,  41,  61,
    233, 150, 220, 35,  3,   15,  21,  229, 292, 20,  279, 204, 281, 104, 159, 178, 51,  267, 39,
    152, 121, 53,  218, 127, 110, 216, 97,  101, 179, 2,   57,  76,  248, 165,
};
constexpr std::string_view launchColours =
    "8e56ce19be37ae4a8167d124c137a1dd3a922abd7ac25aee4aa33bbe7bd36b1e"
    "5bb349145937a9d499e779256a32bad59a9b24be157be58e45ab35ce258c159e"
    "d5ac3561268c1691e6bc467a369da14491e77125c148b15592188235d57be599"
    "d55cce69be8c1e49ee6cd1146931a9d499128a256ac25ae5aa19139ce359c37c"
    "b39a244de46ad48d6c45bde29d158d337dd66de3ae26";

TEST(FlightLaunches, ALaunchPlacesTheTargetByTheFirstTwoDrawsAfterStirringWithTheClock) {
    const struct {
        const char* rule;
        bool night;
        bool invisible;
        float level;
    } cases[] = {
        {"day, invisible targets allowed: any of 1 to 14", false, true, ChallengeLevel::ordinary},
        {"day, no invisible targets: sky colour 9 becomes 14", false, false,
         ChallengeLevel::ordinary},
        {"night, no invisible targets: sky colour 1 becomes 14", true, false,
         ChallengeLevel::lordChallenge},
        {"King challenge: always the sky colour", false, false, ChallengeLevel::kingChallenge},
        {"King challenge at night: always the sky colour", true, true,
         ChallengeLevel::kingChallenge},
    };
    static_assert(std::size(launchTops) == 300);
    ASSERT_EQ(launchColours.size(), std::size(launchTops));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        GameWorld world; // each rule from noon and the start state, so the launches repeat
        ::Run& run = world.run;
        Platform& platform = world.platform;
        world.prepareGame(100000, 4, c.night);
        run.options.invisibleTargets = c.invisible;
        run.challengeLevel = c.level;
        const float sky = c.night ? 1 : 9;
        bool sawStandIn = false;
        for (int launch = 0; launch < 300; ++launch) {
            const auto top = static_cast<float>(launchTops[launch]);
            float colour = static_cast<float>(std::stoi(
                std::string(1, launchColours[static_cast<std::size_t>(launch)]), nullptr, 16));
            if (colour == sky && !c.invisible) {
                colour = 14;
                sawStandIn = true;
            }
            if (c.level == ChallengeLevel::kingChallenge) {
                colour = sky;
            }
            ASSERT_TRUE(launchTarget(run));
            const Target& t = run.target;
            ASSERT_EQ(t.top, top) << "top = floor(r x 299) + 1, launch " << launch;
            ASSERT_EQ(t.bottom, top + 15) << "bottom = top + 15";
            ASSERT_EQ(t.left, 1) << "left = 1";
            ASSERT_EQ(t.right, 50) << "right = 50";
            ASSERT_EQ(t.colour, colour) << "colour = floor(r x 14) + 1, launch " << launch;
            const int y = static_cast<int>(top);
            ASSERT_EQ(platform.graphics.pixel(1, y), colour) << "the box is drawn";
            ASSERT_EQ(platform.graphics.pixel(50, y + 15), colour) << "the box is drawn";
            platform.pacer.busyWait(97 + launch % 13); // the clock moves between launches
        }
        if (!c.invisible && c.level != ChallengeLevel::kingChallenge) {
            EXPECT_TRUE(sawStandIn) << "the stand-in rule was exercised";
        }
    }
}

TEST_F(FlightRulesTest, TheExplosionGrowsInTheTargetsColourAndShrinksInTheSkyColour) {
    prepareGame(100, 0);
    platform.graphics.clear();
    ASSERT_TRUE(launchTarget(run));
    run.target.top = 200; // an even top: the centre row is top + 8
    run.target.bottom = 215;
    run.target.left = 301; // room for the rings on both sides
    run.target.right = 350;
    const int colour = static_cast<int>(run.target.colour);
    const int sky = 9;
    const int cx = 326; // left + 25
    const int cy = 208;
    std::vector<std::string> faults;
    int ring = 0;
    host.recordWaits();
    host.steer = [&](Platform& p) {
        p.mouse.device = PointerDevice{1, cx, cy}; // the left button held at the centre
        const std::size_t waits = host.waits().size();
        if (waits < 2) {
            return; // the frame's own wait
        }
        ring = static_cast<int>(waits) - 1;
        // After ring k the picture is what rings 1..k drew.
        const bool growing = ring <= 50;
        const int radius = growing ? ring : 101 - ring;
        const int drawn = growing ? colour : sky;
        if (p.graphics.pixel(cx + radius, cy) != drawn ||
            p.graphics.pixel(cx - radius, cy) != drawn) {
            faults.push_back("ring " + std::to_string(ring) + " of radius " +
                             std::to_string(radius) + " not in its colour at the sides");
        }
        const int outer = growing ? radius + 1 : radius - 1;
        const int outerColour = p.graphics.pixel(cx + outer, cy);
        if (growing && radius < 50 && outerColour == colour) {
            faults.push_back("ring " + std::to_string(ring) + ": a larger ring drawn already");
        }
        if (!growing && radius > 1 && outerColour != colour) {
            faults.push_back("ring " + std::to_string(ring) + ": a smaller ring shrunk already");
        }
    };
    ASSERT_EQ(flyFrame(run), FrameOutcome::hit);
    EXPECT_EQ(ring, 100) << "50 growing and 50 shrinking rings";
    EXPECT_EQ(faults, std::vector<std::string>{});
    // The largest ring reaches 50 pixels to each side and 15 above and below (aspect 0.3).
    EXPECT_EQ(platform.graphics.pixel(cx + 50, cy), sky);
    EXPECT_EQ(platform.graphics.pixel(cx + 51, cy), 0) << "no ring beyond radius 50";
    EXPECT_EQ(platform.graphics.pixel(cx, cy - 15), sky);
    EXPECT_EQ(platform.graphics.pixel(cx, cy + 15), sky);
    EXPECT_EQ(platform.graphics.pixel(cx, cy - 16), 0) << "vertical radius 0.3 x 50";
    EXPECT_EQ(platform.graphics.pixel(cx, cy + 16), 0) << "vertical radius 0.3 x 50";
}

TEST_F(FlightRulesTest, ThePointerIsHiddenUntilTheFirstLaunchAndShownFromItOn) {
    host.type("x1 ");
    answerQuestions("2", "0", "y", "d", "1", "0");
    host.typeLine("n");
    bool shownEarly = false;
    bool shownAtFirstFrame = false;
    bool hiddenLater = false;
    bool firstFrameSeen = false;
    host.steer = [&](Platform& p) {
        if (run.score.launched < 0) {
            shownEarly = shownEarly || p.mouse.pointerShown(); // start-up, questions, tune
        } else if (!firstFrameSeen) {
            firstFrameSeen = true;
            shownAtFirstFrame = p.mouse.pointerShown();
        } else if (!p.mouse.pointerShown()) {
            hiddenLater = true;
        }
    };
    EXPECT_EQ(runGame(run), 0);
    EXPECT_FALSE(shownEarly) << "the pointer stays hidden before the first launch";
    EXPECT_TRUE(firstFrameSeen);
    EXPECT_TRUE(shownAtFirstFrame) << "the first launch shows the pointer";
    EXPECT_FALSE(hiddenLater) << "once shown, never hidden";
}

} // namespace
