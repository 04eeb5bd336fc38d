// When the window presents: only on a change, at most 60 times a second, at the blink
// flips while something on screen blinks, and while the game is busy only once a change
// has waited a frame.
#include "platform/window/present_schedule.h"
#include <gtest/gtest.h>

namespace {

using window::PresentSchedule;
using window::ScreenState;

constexpr host::Nanoseconds ms = 1'000'000;
constexpr host::Nanoseconds half = PresentSchedule::blinkHalfPeriod;
// An even number of half periods begins a visible phase, so the next flip, to hidden, comes at 11
// * half.
constexpr host::Nanoseconds start = 10 * half + 1 * ms; // just after a flip to "visible"

// Only the text generation is set, so two states made here with different numbers differ in
// nothing else.
ScreenState withText(std::uint64_t generation) {
    ScreenState state;
    state.textGeneration = generation;
    return state;
}

// With nothing presented there is no earlier frame to keep a distance from, so even a default
// state is due, and the wake time is the very time passed in.
TEST(PresentSchedule, TheFirstFrameIsDueAtOnce) {
    PresentSchedule schedule;
    EXPECT_TRUE(schedule.due(start, ScreenState{}));
    EXPECT_EQ(schedule.nextWake(start, ScreenState{}), start);
}

// At sixty frames a second a frame lasts about 16.7 ms, which is why a change is refused at 16 ms
// and accepted at 17. The rows jump back in time, from 100 ms to 10 ms, so the answers must rest
// on the frame last presented and not on earlier questions.
TEST(PresentSchedule, ChangesPresentAtMostSixtyTimesASecond) {
    PresentSchedule schedule;
    schedule.presented(start, withText(1), false);
    struct Row {
        const char* name;
        host::Nanoseconds at;
        ScreenState state;
        bool due;
    };
    const ScreenState moved = [] {
        ScreenState state = withText(1);
        state.inputMark = true;
        state.cursorRow = 3;
        state.cursorColumn = 7;
        return state;
    }();
    // Keeps text generation 1, so that the switch of screen alone has to count as a change.
    ScreenState graphics = withText(1);
    graphics.graphicsShown = true;
    ScreenState drawnOn = graphics;
    drawnOn.graphicsGeneration = 9;
    const Row rows[] = {
        {"nothing changed", start + 100 * ms, withText(1), false},
        {"text changed too soon", start + 10 * ms, withText(2), false},
        {"text changed after a frame", start + 17 * ms, withText(2), true},
        {"cursor mark moved", start + 20 * ms, moved, true},
        {"screen switched", start + 20 * ms, graphics, true},
        {"graphics drawn on", start + 20 * ms, drawnOn, true},
        {"graphics drawn on too soon", start + 16 * ms, drawnOn, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(schedule.due(row.at, row.state), row.due) << row.name;
    }
    // The wake time takes one of three forms: the end of the running frame for a fresh change, the
    // current time for an overdue one (not a moment already past), and never when nothing has
    // changed or blinks.
    EXPECT_EQ(schedule.nextWake(start + 5 * ms, withText(2)),
              start + PresentSchedule::frameInterval)
        << "a change waits for the end of the frame";
    EXPECT_EQ(schedule.nextWake(start + 40 * ms, withText(2)), start + 40 * ms)
        << "an overdue change is due now";
    EXPECT_EQ(schedule.nextWake(start + 40 * ms, withText(1)), PresentSchedule::never)
        << "a still picture never needs a frame";
}

// The two schedules are shown the same state and differ only in the last argument, which says
// whether the picture holds something that blinks. With it set, a flip makes a frame due although
// the state is unchanged.
TEST(PresentSchedule, BlinkingPicturesPresentAtEachFlip) {
    PresentSchedule blinking;
    blinking.presented(start, withText(1), true);
    PresentSchedule still;
    still.presented(start, withText(1), false);
    const host::Nanoseconds flip = 11 * half;
    EXPECT_TRUE(PresentSchedule::blinkVisible(start));
    EXPECT_FALSE(PresentSchedule::blinkVisible(flip));

    EXPECT_FALSE(blinking.due(flip - 1, withText(1))) << "before the flip";
    EXPECT_TRUE(blinking.due(flip, withText(1))) << "at the flip";
    EXPECT_FALSE(still.due(flip, withText(1))) << "nothing blinks";
    EXPECT_EQ(blinking.nextWake(start + 100 * ms, withText(1)), flip);
    EXPECT_EQ(blinking.nextWake(flip + 30 * ms, withText(1)), flip + 30 * ms)
        << "a missed flip is due now";

    // Presenting 2 ms late still records the hidden phase. The next frame is therefore due at the
    // fixed flip time 12 * half, not a half period after this late frame, so lateness does not add
    // up.
    blinking.presented(flip + 2 * ms, withText(1), true);
    EXPECT_FALSE(blinking.due(flip + 100 * ms, withText(1))) << "the hidden phase was shown";
    EXPECT_TRUE(blinking.due(12 * half, withText(1))) << "back to visible";
}

// A question asked while busy has a side effect: the schedule remembers when it first saw the
// change. The steps must therefore run in order on one schedule. The first stroke is seen at 40
// ms, so 50 ms is too early and 57 ms, 17 ms later, is due. The generations 4 and 5 seen meanwhile
// do not restart the wait; otherwise a steady drawing would never be shown.
TEST(PresentSchedule, ABusyGameShowsAChangeOnlyOnceItHasWaitedAFrame) {
    struct Step {
        const char* name;
        host::Nanoseconds at;
        std::uint64_t generation;
        bool waiting; // else busy
        bool due;
    };
    // Nothing shown yet; the screen is cleared, the title drawn, then the game waits.
    const Step beforeTheFirstFrame[] = {
        {"the blank screen, busy", start, 1, false, false},
        {"the title drawn, busy", start + 1 * ms, 2, false, false},
        {"the game waits", start + 2 * ms, 2, true, true},
    };
    // A long drawing: busy throughout, shown a frame after the change was first seen.
    const Step aLongDrawing[] = {
        {"first stroke", start + 40 * ms, 3, false, false},
        {"still drawing", start + 50 * ms, 4, false, false},
        {"a frame after the first stroke", start + 57 * ms, 5, false, true},
    };
    // Takes the schedule by reference, because a copy would forget the time at which a change was
    // first seen.
    const auto run = [](PresentSchedule& schedule, const Step& step) {
        const ScreenState state = withText(step.generation);
        return step.waiting ? schedule.due(step.at, state) : schedule.dueWhileBusy(step.at, state);
    };
    PresentSchedule schedule;
    for (const Step& step : beforeTheFirstFrame) {
        EXPECT_EQ(run(schedule, step), step.due) << step.name;
    }
    schedule.presented(start + 2 * ms, withText(2), false);
    EXPECT_FALSE(schedule.dueWhileBusy(start + 30 * ms, withText(2))) << "nothing changed";
    for (const Step& step : aLongDrawing) {
        EXPECT_EQ(run(schedule, step), step.due) << step.name;
    }
    schedule.presented(start + 57 * ms, withText(5), false);
    // The last frame is 23 ms old by now, yet the busy game must wait, since generation 6 is first
    // seen at this moment. The plain question below looks at the age of the frame only and answers
    // yes.
    EXPECT_FALSE(schedule.dueWhileBusy(start + 80 * ms, withText(6)))
        << "a new change starts its own wait";
    EXPECT_TRUE(schedule.due(start + 80 * ms, withText(6))) << "a wait shows it at once";
}

// Losing the picture makes a frame due without any change of state, but does not lift the limit on
// the rate: 5 ms after the last frame is still too soon. The mark stays until the next presented
// call clears it, after which the same state is quiet again.
TEST(PresentSchedule, AnInvalidatedWindowIsPresentedAgain) {
    PresentSchedule schedule;
    EXPECT_TRUE(schedule.pictureLost()) << "nothing shown yet";
    schedule.presented(start, withText(1), false);
    EXPECT_FALSE(schedule.pictureLost());
    schedule.invalidate();
    EXPECT_TRUE(schedule.pictureLost()) << "the whole picture is needed";
    EXPECT_FALSE(schedule.due(start + 5 * ms, withText(1))) << "still within the frame";
    EXPECT_TRUE(schedule.due(start + 20 * ms, withText(1)));
    schedule.presented(start + 20 * ms, withText(1), false);
    EXPECT_FALSE(schedule.pictureLost());
    EXPECT_FALSE(schedule.due(start + 60 * ms, withText(1)));
}

} // namespace
