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

private:
    host::Nanoseconds deadline_ = 0;
};
