// The stated numbers of a flight, each case naming its rule: where and in which colour a
// target is launched, the explosion's rings, and the pointer that is hidden until the
// first launch. Expected values are worked out here from the rules themselves.
#include "game/target_flight.h"
#include "tests/game_fixture.h"
#include <cmath>
#include <vector>

namespace {

class FlightRulesTest : public GameTest {};

TEST_F(FlightRulesTest, ALaunchPlacesTheTargetByTheFirstTwoDrawsAfterStirringWithTheClock) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        prepareGame(100000, 4, c.night);
        run.options.invisibleTargets = c.invisible;
        run.challengeLevel = c.level;
        const float sky = c.night ? 1 : 9;
        bool sawStandIn = false;
        for (int launch = 0; launch < 300; ++launch) {
            RandomSource mirror = platform.random;
            mirror.randomize(platform.clock.secondsSinceMidnight());
            const float top = std::floor(mirror.nextRandom() * 299) + 1;
            float colour = std::floor(mirror.nextRandom() * 14) + 1;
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
