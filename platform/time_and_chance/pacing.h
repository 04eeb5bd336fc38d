// The game's pacing, on absolute deadlines so that rounding never accumulates, sleeping
// rather than spinning: busyWait, whose passes last passDuration each, and steady phases
// (the star frame's), each due a fixed share of a second after the one before.
#pragma once
#include "platform/host.h"

class Pacer {
public:
    static constexpr host::Nanoseconds passDuration = 10'000; // 10 microseconds
    // Beyond this far behind, the deadline is re-based instead of raced after.
    static constexpr host::Nanoseconds maxLag = 50'000'000;

    // n empty passes of a counted loop.
    void busyWait(double passes);
    // All the waits asked for so far, added up: what the game's pauses come to, whatever
    // the clock did meanwhile.
    host::Nanoseconds askedInAll() const { return asked_; }

    // Starts counting phases from now, this many to a second.
    void startPhases(int phasesPerSecond);
    // Waits until the next phase is due. Counting phases from one start keeps the pace
    // exact; after a stall of more than a phase the count starts anew from now instead of
    // racing to catch up.
    void waitForNextPhase();

private:
    host::Nanoseconds deadline_ = 0;
    host::Nanoseconds asked_ = 0;
    host::Nanoseconds phasesStart_ = 0;
    host::Nanoseconds phasesDone_ = 0;
    int phasesPerSecond_ = 1;
};
