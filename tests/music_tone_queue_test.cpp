// The tone queue by itself: its 38 places, the timer that starts only when told, the
// boundaries taken from absolute tick counts, and the trailing gap a tune need not wait for.
#include "platform/sound/music_timing.h"
#include "platform/sound/music_tone_queue.h"
#include <gtest/gtest.h>

namespace {

using music::QueuedEntry;
using music::ToneQueue;

constexpr std::int32_t someDivisor = 2711; // 440 Hz

TEST(MusicToneQueue, Holds38WaitingEntriesBehindTheOneThatSounds) {
    ToneQueue queue;
    for (int i = 0; i < ToneQueue::capacity; ++i) {
        EXPECT_FALSE(queue.full()) << "entry " << i;
        queue.push({someDivisor, 10, false});
    }
    EXPECT_TRUE(queue.full());
    queue.push({someDivisor, 99, false}); // refused: the queue is full
    EXPECT_EQ(queue.waiting(), ToneQueue::capacity);

    // Nothing is taken until the timer is started, however much time passes.
    queue.advance(1'000'000);
    EXPECT_FALSE(queue.sounding());
    EXPECT_EQ(queue.waiting(), ToneQueue::capacity);

    queue.startSounding();
    EXPECT_TRUE(queue.sounding());
    EXPECT_EQ(queue.waiting(), ToneQueue::capacity - 1);
    EXPECT_FALSE(queue.full());
    EXPECT_EQ(queue.segment().divisor, someDivisor);
    EXPECT_EQ(queue.segment().samplesLeft, music::sampleAtTick(10));
}

TEST(MusicToneQueue, BoundariesComeFromAbsoluteTicksWithoutRoundingEachEntry) {
    // One tick is about 82.39 samples: rounding each entry would lose 0.39 a tick.
    ToneQueue queue;
    constexpr int entries = 1000;
    int pushed = 0;
    int taken = 0;
    std::int64_t lastEnd = 0;
    for (int i = 0; i < ToneQueue::capacity; ++i, ++pushed) {
        queue.push({someDivisor, 1, false});
    }
    queue.startSounding();
    while (queue.sounding()) {
        const std::int64_t left = queue.segment().samplesLeft;
        ASSERT_GE(left, 82) << "entry " << taken;
        ASSERT_LE(left, 83) << "entry " << taken;
        queue.advance(left);
        ++taken;
        lastEnd = queue.position();
        if (pushed < entries) {
            queue.push({someDivisor, 1, false});
            ++pushed;
        }
    }
    EXPECT_EQ(taken, entries);
    // 1000 ticks x 48000 x 2048 / 1193180 = 82388.9 samples.
    EXPECT_EQ(lastEnd, 82'388);
}

TEST(MusicToneQueue, TakesEntriesAsThePositionPassesTheirBoundaries) {
    ToneQueue queue;
    queue.push({someDivisor, 31, false});
    queue.push({0, 4, true});
    queue.push({someDivisor, 31, false});
    queue.startSounding();
    const std::int64_t firstEnd = music::sampleAtTick(31);
    queue.advance(firstEnd - 1);
    EXPECT_EQ(queue.segment().divisor, someDivisor);
    EXPECT_EQ(queue.segment().samplesLeft, 1);
    // A long step passes two boundaries at once.
    queue.advance(music::sampleAtTick(35) - firstEnd + 2);
    EXPECT_EQ(queue.segment().divisor, someDivisor);
    EXPECT_EQ(queue.segment().samplesLeft, music::sampleAtTick(66) - music::sampleAtTick(35) - 1);
    EXPECT_FALSE(queue.tuneSounded());
}

TEST(MusicToneQueue, ATuneHasSoundedWhileOnlyItsTrailingGapRuns) {
    const struct {
        const char* name;
        bool lastIsGap;
    } cases[] = {{"note then gap", true}, {"note then rest", false}};
    for (const auto& c : cases) {
        ToneQueue queue;
        queue.push({someDivisor, 20, false});
        queue.push({0, 5, c.lastIsGap});
        queue.startSounding();
        EXPECT_FALSE(queue.tuneSounded()) << c.name;
        queue.advance(music::sampleAtTick(20));
        EXPECT_TRUE(queue.sounding()) << c.name;
        EXPECT_EQ(queue.tuneSounded(), c.lastIsGap) << c.name;
        queue.advance(music::sampleAtTick(25) - music::sampleAtTick(20));
        EXPECT_FALSE(queue.sounding()) << c.name;
        EXPECT_TRUE(queue.tuneSounded()) << c.name;
    }
}

TEST(MusicToneQueue, StartsAfreshAfterRunningEmptyAndEmptiesAtOnceWhenCleared) {
    ToneQueue queue;
    queue.push({someDivisor, 7, false});
    queue.startSounding();
    queue.advance(10'000); // runs empty long before
    EXPECT_FALSE(queue.sounding());
    EXPECT_EQ(queue.position(), 10'000);

    // A later tune counts its ticks from where it starts, not from the first tune.
    queue.push({someDivisor, 7, false});
    queue.push({someDivisor, 7, false});
    queue.startSounding();
    EXPECT_EQ(queue.segment().samplesLeft, music::sampleAtTick(7));

    queue.clear();
    EXPECT_FALSE(queue.sounding());
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_EQ(queue.segment().divisor, 0);
    EXPECT_TRUE(queue.tuneSounded());
}

} // namespace
