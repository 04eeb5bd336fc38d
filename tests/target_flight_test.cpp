// The flights through the real game flow on the scripted host: launches, the hit test,
// the colour rules, the "Hits :" line, the explosion and the tunes' modes.
#include "game/target_flight.h"
#include "scenery/scenery.h"
#include "tests/game_fixture.h"
#include "tests/graphics_test_support.h"
#include "tests/picture_fixture.h"
#include <cstdlib>
#include <vector>

namespace {

// Runs targets through the game's own launch and frame functions on a scripted host and checks
// score, pixels or clock. A test calls prepareGame, then often installs host.steer, a callback
// that runs during play, to set the pointer and sample the shared run state in mid-flight. Single
// flights use launchTarget and then flyFrame; whole games use playGame. While the first target
// flies, launched is 0.
class TargetFlightTest : public GameTest {
protected:
    // Flies one target to its end, returning how it ended.
    FrameOutcome flyOneTarget() {
        // The ASSERT macros cannot be used in a function that returns a value, so a refused launch
        // is recorded and the loop still runs.
        EXPECT_TRUE(launchTarget(run));
        FrameOutcome outcome = FrameOutcome::flying;
        while (outcome == FrameOutcome::flying) {
            outcome = flyFrame(run);
        }
        return outcome;
    }
};

TEST_F(TargetFlightTest, AGameOfTenLaunchesTenTargets) {
    prepareGame(10);
    int firstFrames = 0;
    float counted = -1;
    host.steer = [&](Platform&) {
        // The callback may run more than once while a target stands at left 1, so a target counts
        // only when launched has changed. Starting from -1 lets the first target, with launched at
        // 0, count too.
        if (run.target.left == 1 && run.score.launched != counted) {
            counted = run.score.launched;
            ++firstFrames;
        }
    };
    EXPECT_EQ(playGame(run), Step::runChallengeLadder);
    EXPECT_EQ(firstFrames, 10);
    EXPECT_EQ(run.score.launched, 10);
    EXPECT_EQ(run.score.attempts, 10);
    EXPECT_EQ(run.score.hits, 0);
}

// The box spans left to left + 49 and top to top + 15, with strict comparisons: 1 to 48 across and
// 1 to 14 down hit, the edges miss. The pointer must travel with the target, as one held still
// would fall inside a later box.
TEST_F(TargetFlightTest, OnlyTheInsideOfTheBoxHits) {
    const struct {
        const char* where;
        float dx;
        float dy;
        bool hits;
    } cases[] = {
        {"left edge", 0, 8, false},       {"right edge", 49, 8, false},
        {"top edge", 25, 0, false},       {"bottom edge", 25, 15, false},
        {"inside left edge", 1, 8, true}, {"inside right edge", 48, 8, true},
        {"inside top edge", 25, 1, true}, {"inside bottom edge", 25, 14, true},
    };
    for (const auto& c : cases) {
        prepareGame(100);
        holdPointerAt(c.dx, c.dy);
        const FrameOutcome outcome = flyOneTarget();
        EXPECT_EQ(outcome, c.hits ? FrameOutcome::hit : FrameOutcome::escaped) << c.where;
    }
}

TEST_F(TargetFlightTest, TheRightButtonNeverHits) {
    prepareGame(100);
    holdPointerAt(25, 8, 2);
    EXPECT_EQ(flyOneTarget(), FrameOutcome::escaped);
    EXPECT_EQ(run.score.hits, 0);
}

TEST_F(TargetFlightTest, AHeldButtonHitsAtTheFirstFrameThatFindsThePointerInside) {
    prepareGame(100);
    std::vector<float> leftAtRead;
    host.steer = [&](Platform& p) {
        p.mouse.device = PointerDevice{1, 300, static_cast<std::int16_t>(run.target.top + 8)};
        if (leftAtRead.empty() || leftAtRead.back() != run.target.left) {
            leftAtRead.push_back(run.target.left);
        }
    };
    EXPECT_EQ(flyOneTarget(), FrameOutcome::hit);
    // Tests at left 1, 21, ..., 241 miss x 300; the one at left 261 (box 261 to 310) hits.
    EXPECT_EQ(run.target.left, 261);
    EXPECT_EQ(run.score.hits, 1);
}

// A target moves 20 columns a frame and its inside is 48 wide, so consecutive insides overlap: 2
// to 49 at left 1, 22 to 69 at left 21. The loop starts at 2 because x 1 is an edge in the first
// frame and behind the box afterwards.
TEST_F(TargetFlightTest, APointerHeldStillAnywhereInThePathAlwaysHits) {
    for (int x = 2; x <= 639; ++x) {
        prepareGame(100000);
        host.steer = [this, x](Platform& p) {
            p.mouse.device = PointerDevice{1, static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(run.target.top + 8)};
        };
        ASSERT_EQ(flyOneTarget(), FrameOutcome::hit) << "x " << x;
    }
}

TEST_F(TargetFlightTest, WithoutAPointerDeviceEveryTargetEscapesAndTheGameEnds) {
    host.pointerPresent = false;
    // The device goes first, so that the reset runs on a host without one.
    platform.mouse.reset();
    prepareGame(10);
    shootEveryTarget();
    EXPECT_EQ(playGame(run), Step::runChallengeLadder);
    EXPECT_EQ(run.score.launched, 10);
    EXPECT_EQ(run.score.hits, 0);
    EXPECT_FALSE(platform.mouse.pointerShown());
}

TEST_F(TargetFlightTest, TheHitsLineShowsAHitFromTheNextTargetsFirstFrame) {
    prepareGame(100);
    holdPointerAt(25, 8);
    // Each target low on the screen, so that neither it nor its rings touch the text row.
    auto launchLow = [&] {
        ASSERT_TRUE(launchTarget(run));
        run.target.top = 200;
        run.target.bottom = 215;
    };
    launchLow();
    EXPECT_EQ(flyFrame(run), FrameOutcome::hit);
    EXPECT_EQ(run.score.hits, 1);
    // The hit is already in the score, but the row keeps the old count through this frame and the
    // next launch; the next target's first frame writes the 1.
    EXPECT_EQ(graphicsTextRow(platform.graphics, 2).substr(0, 8), "Hits : 0");
    launchLow();
    EXPECT_EQ(graphicsTextRow(platform.graphics, 2).substr(0, 8), "Hits : 0");
    flyFrame(run);
    EXPECT_EQ(graphicsTextRow(platform.graphics, 2).substr(0, 8), "Hits : 1");
}

TEST_F(TargetFlightTest, TheFirstHitPutsEveryLaterTuneInTheBackground) {
    // Gaps between a target's last frame and the next target's first frame.
    auto gapsAfterEachTarget = [&](bool shootFirst) {
        prepareGame(3);
        std::vector<host::Nanoseconds> firstFrames;
        host.steer = [&, shootFirst](Platform& p) {
            // Notes one time per target: launched is the target's index from 0 and equals the
            // number of times noted only until this target's is added.
            if (run.target.left == 1 &&
                static_cast<float>(firstFrames.size()) == run.score.launched) {
                firstFrames.push_back(host.now());
            }
            const bool shoot = shootFirst && run.score.launched == 0;
            p.mouse.device = PointerDevice{static_cast<std::uint16_t>(shoot ? 1 : 0),
                                           static_cast<std::int16_t>(run.target.left + 25),
                                           static_cast<std::int16_t>(run.target.top + 8)};
        };
        playGame(run);
        return firstFrames;
    };
    // The game without hits must come first, since a hit also affects the tunes of later games on
    // the same platform.
    const auto missesOnly = gapsAfterEachTarget(false);
    ASSERT_EQ(missesOnly.size(), 3u);
    const host::Nanoseconds foregroundGap = missesOnly[2] - missesOnly[1];
    EXPECT_GT(foregroundGap, 800 * ScriptedHost::millisecond); // the miss tune is waited for

    const auto afterHit = gapsAfterEachTarget(true);
    ASSERT_EQ(afterHit.size(), 3u);
    // The second target is missed in both games, so its flight takes equally long and the shorter
    // gap comes from no longer waiting for the tune.
    EXPECT_LT(afterHit[2] - afterHit[1], foregroundGap - 700 * ScriptedHost::millisecond);

    // A later game's first target flies while its opening tune still sounds: the tune
    // lasts about 6 s, and play returns once its last notes fit in the queue.
    platform.pacer.busyWait(300'000); // 3 s: the last game's tunes end
    const host::Nanoseconds start = host.now();
    prepareGame(2);
    std::vector<host::Nanoseconds> firstFrame;
    host.steer = [&](Platform&) {
        if (run.score.launched == 0) {
            firstFrame.push_back(host.now());
        }
    };
    playGame(run);
    ASSERT_FALSE(firstFrame.empty());
    EXPECT_GT(firstFrame.front() - start, ScriptedHost::second); // waited for room
    EXPECT_LT(firstFrame.front() - start, 3 * ScriptedHost::second);
}

TEST_F(TargetFlightTest, TheSunIsRedrawnBeforeTheLaunchThatEndsTheGame) {
    prepareGame(5);
    drawBackdrop(platform, run.colours.skyColour, run.colours.groundColour);
    drawSunOrMoon(platform.graphics, run.colours.sunMoonColour);
    platform.graphics.fillBox(440, 20, 520, 40, run.colours.skyColour); // a target's trail
    // With launched at 4 the fifth and last target has flown; this launch raises it to 5, the
    // length of the game, and returns false.
    run.score.launched = 4;
    EXPECT_FALSE(launchTarget(run));
    EXPECT_EQ(platform.graphics.pixel(480, 30), 14);
    EXPECT_EQ(platform.graphics.pixel(455, 25), 14);
    EXPECT_EQ(run.score.attempts, 0); // advanced from -1 with launched
}

TEST_F(TargetFlightTest, AFrameErasesTheColumnsBehindAndDrawsTheColumnsAhead) {
    prepareGame(100);
    platform.display.clear();
    ASSERT_TRUE(launchTarget(run));
    const int top = static_cast<int>(run.target.top);
    const int colour = static_cast<int>(run.target.colour);
    EXPECT_EQ(platform.graphics.pixel(1, top), colour);
    EXPECT_EQ(platform.graphics.pixel(50, top + 15), colour);
    EXPECT_EQ(platform.graphics.pixel(51, top), 0);
    // One frame moves the box from columns 1 to 50 to columns 21 to 70. Column 71 must keep the 0
    // of the cleared screen.
    EXPECT_EQ(flyFrame(run), FrameOutcome::flying);
    EXPECT_EQ(run.target.left, 21);
    EXPECT_EQ(run.target.right, 70);
    for (int x = 1; x <= 20; ++x) {
        EXPECT_EQ(platform.graphics.pixel(x, top + 7), run.colours.skyColour) << x;
    }
    for (int x = 21; x <= 70; ++x) {
        EXPECT_EQ(platform.graphics.pixel(x, top), colour) << x;
        EXPECT_EQ(platform.graphics.pixel(x, top + 15), colour) << x;
    }
    EXPECT_EQ(platform.graphics.pixel(71, top), 0);
}

// The middle of the box is top + 7.5. Top 100 gives 107.5, rounded to 108, which is top + 8; top
// 101 gives 108.5, also rounded to 108, which is top + 7.
TEST_F(TargetFlightTest, TheExplosionIsCentredWithTheHalfRoundedToEven) {
    prepareGame(100);
    bool sawFirstRing = false;
    int centreRow = -1;
    float colour = 0;
    host.steer = [&](Platform& p) {
        p.mouse.device = PointerDevice{1, static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
        if (run.score.hits == 1 && !sawFirstRing) {
            sawFirstRing = true;
            colour = run.target.colour;
            const int x = static_cast<int>(run.target.left + 25);
            for (int y = static_cast<int>(run.target.top); y <= run.target.bottom; ++y) {
                // The centre row is the one where the centre column and both its neighbours have
                // the target's colour. If none matches, centreRow stays -1 and the last check
                // fails.
                if (p.graphics.pixel(x, y) == colour && p.graphics.pixel(x - 1, y) == colour &&
                    p.graphics.pixel(x + 1, y) == colour) {
                    centreRow = y;
                }
            }
        }
    };
    ASSERT_EQ(flyOneTarget(), FrameOutcome::hit);
    ASSERT_TRUE(sawFirstRing);
    const int top = static_cast<int>(run.target.top);
    EXPECT_EQ(centreRow, top % 2 == 0 ? top + 8 : top + 7) << "top " << top;
}

TEST_F(TargetFlightTest, AFrameMidFlightLooksTheSameEveryRun) {
    // To refresh after a deliberate change of the picture, run with VLORP_PRINT_HASHES=1
    // and VLORP_REFRESH_FIXTURES=1, paste the printed value and commit the fixture.
    constexpr std::uint64_t expected = 0xA3E15A22989A074BULL;
    prepareGame(3);
    std::uint64_t hash = 0;
    std::string mismatch;
    host.steer = [&](Platform& p) {
        // Left 201 is ten moves of 20 after left 1. A hash that is no longer 0 also marks the
        // picture as taken.
        if (run.score.launched == 1 && run.target.left == 201 && hash == 0) {
            hash = pictureHash(p.graphics);
            mismatch = pictureMismatch("mid_flight", p.graphics, hash, expected);
        }
    };
    playGame(run);
    if (std::getenv("VLORP_PRINT_HASHES") != nullptr) {
        std::printf("mid-flight picture hash: 0x%016llX\n", static_cast<unsigned long long>(hash));
    }
    // The mismatch text is empty too when the frame never came, so this check keeps the test from
    // passing without a comparison.
    EXPECT_NE(hash, 0u) << "the frame was reached";
    EXPECT_EQ(mismatch, "");
}

} // namespace
