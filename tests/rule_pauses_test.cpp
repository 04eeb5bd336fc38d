// Every pause of the game, read from the scripted host's record of waits, for both CPU
// factors: the start-up's, the flight frame's, the explosion rings', the challenge
// ladder's and the last one. Each expected count is written out as the rule states it.
#include "game/target_flight.h"
#include "tests/game_fixture.h"
#include "titles/star_frame.h"
#include <vector>

namespace {

// Measures pauses by running one piece of the game on the scripted host and comparing the waits it
// recorded with counts worked out by hand. A test first sets the speed, CPU factor and queued
// keys, then starts the recording, and after that runs the start-up, a flight frame or the
// challenge ladder. The helper here turns the recorded waits into numbers of passes, from a given
// position and up to a given count, so a test can leave out later waits such as a tune's. It
// returns fewer entries when the record is shorter, which makes a missing wait fail the
// comparison.
std::vector<double> passesOf(const std::vector<ScriptedHost::Wait>& waits, std::size_t from = 0,
                             std::size_t count = SIZE_MAX) {
    std::vector<double> passes;
    for (std::size_t i = from; i < waits.size() && passes.size() < count; ++i) {
        passes.push_back(waits[i].passes());
    }
    return passes;
}

class RulePausesTest : public GameTest {};

// The run is built afresh for either key, so its CPU factor comes from the key typed: 1 gives 1000
// and 2 gives 1. The expected list is the same for both, which is what shows the pauses to be
// unscaled. Comparing just its 18 entries leaves waits after the colour test out of account.
TEST_F(RulePausesTest, StartUpPausesAreFixedCountsWhateverTheCpuFactor) {
    // 1000 passes after the title files, then 200 for each of the 17 test colours.
    std::vector<double> expected{1000};
    expected.insert(expected.end(), 17, 200);
    for (const char* key : {"1", "2"}) {
        SCOPED_TRACE(std::string("processor key ") + key);
        ::Run fresh(platform);
        host.type("x");
        host.type(key);
        host.type(" ");
        host.recordWaits();
        startUp(fresh);
        EXPECT_EQ(fresh.cpuFactor, key[0] == '1' ? 1000 : 1);
        EXPECT_EQ(passesOf(host.waits(), 0, expected.size()), expected)
            << "start-up: 1000 after the title files, 200 per test colour, unscaled";
    }
}

// The product is cut to a whole number before one is added: 2.5 x 1 gives 2 + 1 = 3, and 0.0015 x
// 1000 = 1.5 gives 1 + 1 = 2. The added one means that a speed of 0 still waits a single pass.
TEST_F(RulePausesTest, AFrameWaitsSpeedTimesCpuFactorRoundedDownPlusOne) {
    const struct {
        float speed;
        float cpuFactor;
        double passes;
    } cases[] = {
        {4, 1, 5},    {4, 1000, 4001},    {0, 1, 1},          {0, 1000, 1},
        {2.5F, 1, 3}, {2.5F, 1000, 2501}, {0.0015F, 1000, 2}, {7, 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame wait, speed " << c.speed << " CPU factor " << c.cpuFactor);
        prepareGame(100, c.speed);
        run.cpuFactor = c.cpuFactor;
        platform.pacer.busyWait(100'000); // any tune before has ended
        // Without steering and with the pointing device at rest nothing shoots the target, so it
        // flies its whole path and escapes. A hit would end the loop early and add the explosion's
        // waits.
        host.steer = nullptr;
        platform.mouse.device = PointerDevice{};
        ASSERT_TRUE(launchTarget(run));
        // Recording starts after the launch, so the first entry is the first frame's wait.
        host.recordWaits();
        FrameOutcome outcome = FrameOutcome::flying;
        int frames = 0;
        while (outcome == FrameOutcome::flying) {
            outcome = flyFrame(run);
            ++frames;
        }
        ASSERT_EQ(outcome, FrameOutcome::escaped);
        // 31 frames of 20 steps and one of 19: 32 frame waits, then the miss tune's.
        EXPECT_EQ(frames, 32);
        EXPECT_EQ(passesOf(host.waits(), 0, 32), std::vector<double>(32, c.passes));
    }
}

TEST_F(RulePausesTest, EachExplosionRingWaitsTheCpuFactorPlusTen) {
    for (const float cpuFactor : {1.0F, 1000.0F}) {
        SCOPED_TRACE(testing::Message() << "explosion ring, CPU factor " << cpuFactor);
        // Speed 0 makes the frame's own wait 0 x factor + 1 = 1 pass for both factors, which
        // leaves the factor visible in the rings alone.
        prepareGame(100, 0);
        run.cpuFactor = cpuFactor;
        platform.pacer.busyWait(100'000);
        shootEveryTarget();
        ASSERT_TRUE(launchTarget(run));
        host.recordWaits();
        ASSERT_EQ(flyFrame(run), FrameOutcome::hit);
        // The frame's one pass, then 50 growing and 50 shrinking rings of factor + 10.
        std::vector<double> expected{1};
        // 1 + 10 = 11 and 1000 + 10 = 1010, the same count for growing and shrinking rings.
        expected.insert(expected.end(), 100, cpuFactor == 1 ? 11 : 1010);
        EXPECT_EQ(passesOf(host.waits()), expected);
    }
}

// Gives the ladder tests a common way to collect waits. The caller queues the keys first, because
// the ladder reads them while it runs. When the ladder answers with the exit step, that step is
// run too, so the closing pause lands at the end of the same list; for any other step the list
// ends with the ladder's own last wait.
class LadderPausesTest : public RulePausesTest {
protected:
    // The ladder after a perfect game at the given rung, with the keys it reads.
    std::vector<double> ladderPasses(float level, float cpuFactor) {
        run.cpuFactor = cpuFactor;
        prepareGame(10);
        run.challengeLevel = level;
        run.percentage = 100;
        // Lets a tune still playing end before the recording starts, so that its waits stay out of
        // the list.
        platform.pacer.busyWait(100'000);
        host.recordWaits();
        Step next = runChallengeLadder(run);
        if (next == Step::exitGame) {
            next = exitGame(run);
        }
        return passesOf(host.waits());
    }
};

// The whole list must be one wait of 4800, so a factor that crept in, or a further pause, would
// fail the comparison.
TEST_F(LadderPausesTest, TheChallengeOfferWaits4800PassesUnscaled) {
    for (const float cpuFactor : {1.0F, 1000.0F}) {
        host.type("k");
        EXPECT_EQ(ladderPasses(ChallengeLevel::ordinary, cpuFactor), std::vector<double>{4800})
            << "before the challenge text, CPU factor " << cpuFactor;
    }
}

// With the factor at 1000 the Lord's pauses are 1000 + 4800 = 5800 and 1000 + 5000 = 6000. The
// King's last one is a product, 1000 x 20 = 20000, and comes from the exit step, since that rung
// ends the game.
TEST_F(LadderPausesTest, TheCeremoniesAddTheCpuFactorAndTheLastPauseMultipliesIt) {
    const struct {
        const char* rule;
        float level;
        float cpuFactor;
        double first;
        double last;
    } cases[] = {
        {"Lord: factor + 4800 before, factor + 5000 after", ChallengeLevel::lordChallenge, 1, 4801,
         5001},
        {"Lord: factor + 4800 before, factor + 5000 after", ChallengeLevel::lordChallenge, 1000,
         5800, 6000},
        {"King: factor + 4800 before, factor x 20 at the end", ChallengeLevel::kingChallenge, 1,
         4801, 20},
        {"King: factor + 4800 before, factor x 20 at the end", ChallengeLevel::kingChallenge, 1000,
         5800, 20000},
    };
    // The length of a star phase in passes: the nanoseconds in a second divided by the phases per
    // second, then by the 10,000 nanoseconds of a pass.
    const double starPhase = 1e9 / starPhasesPerSecond / 1e4;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rule << ", CPU factor " << c.cpuFactor);
        host.typeLine("Alice");
        host.type(" "); // ends the star frame
        const std::vector<double> passes = ladderPasses(c.level, c.cpuFactor);
        // Guards the first and last lookups against an empty list and makes sure that at least one
        // star phase lies between them.
        ASSERT_GE(passes.size(), 3u);
        EXPECT_EQ(passes.front(), c.first);
        EXPECT_EQ(passes.back(), c.last);
        // Between them only the star frame's phases.
        for (std::size_t i = 1; i + 1 < passes.size(); ++i) {
            // A phase need not be a whole number of passes, hence the tolerance of one pass.
            ASSERT_NEAR(passes[i], starPhase, 1) << "wait " << i;
        }
    }
}

// An empty list means that playing again must not wait at all, whichever the factor. Refusing
// leads to the exit step and its factor x 20. The ladder is run here directly because ladderPasses
// sets a perfect score, while these cases need 50 percent to reach the play-again question.
TEST_F(LadderPausesTest, PlayingAgainOrNotWaitsOnlyAtTheEnd) {
    const struct {
        const char* answer;
        float cpuFactor;
        std::vector<double> passes;
    } cases[] = {
        {"n", 1, {20}},
        {"n", 1000, {20000}},
        {"Y", 1, {}},
        {"Y", 1000, {}},
    };
    for (const auto& c : cases) {
        host.typeLine(c.answer);
        run.cpuFactor = c.cpuFactor;
        prepareGame(10);
        run.percentage = 50;
        host.recordWaits();
        Step next = runChallengeLadder(run);
        if (next == Step::exitGame) {
            next = exitGame(run);
        }
        EXPECT_EQ(passesOf(host.waits()), c.passes)
            << "play again \"" << c.answer << "\", CPU factor " << c.cpuFactor
            << ": the end waits factor x 20";
    }
}

} // namespace
