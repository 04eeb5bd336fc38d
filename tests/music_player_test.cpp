// The music player on the scripted host's virtual clock: foreground tunes take their
// length, background tunes return at once or when their last entry fits, a foreground
// tune waits for the background one before it, and stop silences at once.
#include "game/tunes.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/sound/music_timing.h"
#include <gtest/gtest.h>

namespace {

constexpr host::Nanoseconds millisecond = ScriptedHost::millisecond;
// play looks at the queue every 2 ms while it waits.
constexpr host::Nanoseconds pollInterval = 2 * millisecond;

// The virtual time at which a tick count from the start of sounding is reached.
host::Nanoseconds timeAtTick(std::int64_t ticks) {
    return music::sampleAtTick(ticks) * ScriptedHost::second / music::sampleRate;
}

class MusicPlayerTest : public ::testing::Test {
protected:
    // play returns within the time the player waits between looks at the queue.
    void expectReturnAt(host::Nanoseconds expected, const char* what) {
        EXPECT_GE(host.now(), expected) << what;
        EXPECT_LE(host.now(), expected + pollInterval) << what;
    }

    Platform platform;
    ScriptedHost host{platform};
    MusicPlayer& music = platform.music;
};

TEST_F(MusicPlayerTest, AForegroundTuneReturnsWhenItsLastNoteHasSounded) {
    const struct {
        const char* tune;
        std::int64_t ticksToLastTone; // all ticks but the trailing gap
    } cases[] = {
        {openingTune, 3523 - 37}, // the last C4: 262 ticks of tone, 37 of gap
        {missTune, 512 - 18},     // the last E8: 130 ticks of tone, 18 of gap
        {"O3L4MLCP8", 300 + 150}, // a rest is waited for: there is no gap
    };
    for (const auto& c : cases) {
        const host::Nanoseconds start = host.now();
        music.play(c.tune);
        const host::Nanoseconds took = host.now() - start;
        EXPECT_GE(took, timeAtTick(c.ticksToLastTone)) << c.tune;
        EXPECT_LE(took, timeAtTick(c.ticksToLastTone) + pollInterval) << c.tune;
        host.waitUntil(host.now() + ScriptedHost::second); // let the last gap run out
        EXPECT_FALSE(music.sounding()) << c.tune;
    }
}

TEST_F(MusicPlayerTest, TheHitTuneReturnsAtOnceAndSoundsInTheBackground) {
    music.play(hitTune);
    EXPECT_EQ(host.now(), 0);
    EXPECT_TRUE(music.sounding());
    host.waitUntil(timeAtTick(245) - millisecond);
    EXPECT_TRUE(music.sounding());
    host.waitUntil(timeAtTick(245) + millisecond);
    EXPECT_FALSE(music.sounding());

    // The mode stays background: the miss tune now returns at once too.
    music.play(missTune);
    EXPECT_EQ(host.now(), timeAtTick(245) + millisecond);
    EXPECT_TRUE(music.sounding());
}

TEST_F(MusicPlayerTest, AForegroundTuneAfterABackgroundOneWaitsForBoth) {
    music.play(hitTune);
    EXPECT_EQ(host.now(), 0);
    music.play("MFO0L16GE"); // G16 then E16: 64 + 9 ticks each, the last gap not waited for
    expectReturnAt(timeAtTick(245 + 73 + 64), "both tunes");
}

TEST_F(MusicPlayerTest, ALongBackgroundTuneReturnsWhenItsLastEntryFits) {
    music.play("MB");
    music.play(openingTune);
    // 54 entries, 38 places: the 16th entry (the gap of the 8th note) has begun. The 8
    // notes before: G, C8, E, C8, A, F8, D5, C = 73 + 148 + 73 + 148 + 73 + 148 + 240 + 64.
    const std::int64_t fifteenEntries = 73 + 148 + 73 + 148 + 73 + 148 + 240 + 64;
    expectReturnAt(timeAtTick(fifteenEntries), "the opening tune in the background");
    EXPECT_LT(host.now(), timeAtTick(fifteenEntries + 9));
    // The rest of the tune sounds on under the game.
    host.waitUntil(timeAtTick(3523) - millisecond);
    EXPECT_TRUE(music.sounding());
    host.waitUntil(timeAtTick(3523) + millisecond);
    EXPECT_FALSE(music.sounding());
}

TEST_F(MusicPlayerTest, StopEmptiesTheQueueAtOnce) {
    music.play("MB");
    music.play(openingTune);
    ASSERT_TRUE(music.sounding());
    music.stop();
    EXPECT_FALSE(music.sounding());
    // The player starts afresh: a foreground tune takes only its own length.
    const host::Nanoseconds start = host.now();
    music.play("MFO0L32C");
    EXPECT_GE(host.now() - start, timeAtTick(31));
    EXPECT_LE(host.now() - start, timeAtTick(31) + pollInterval);
}

TEST_F(MusicPlayerTest, ABadStringPlaysNothingAndChangesNoSetting) {
    EXPECT_THROW(music.play("MBO0C L0"), PlatformError);
    EXPECT_FALSE(music.sounding());
    EXPECT_EQ(host.now(), 0);
    // Still in the foreground, octave 4: its quarter C sounds 262 ticks.
    music.play("C");
    expectReturnAt(timeAtTick(262), "a quarter note in the foreground");
}

} // namespace
