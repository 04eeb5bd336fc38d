// busyWait: the game's only pacing. A pass lasts passDuration; waits keep an absolute
// deadline, so many short waits add up exactly, and sleep rather than spin.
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

private:
    host::Nanoseconds deadline_ = 0;
    host::Nanoseconds asked_ = 0;
};
