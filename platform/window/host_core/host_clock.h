// The run's clock: the host's monotonic clock less the stretches the game stood still
// (a minimised window), so that waits and tunes go on where they were; or, for a run
// with no window, a virtual clock.
#pragma once
#include "platform/host.h"

namespace hostClock {

// The time of the run; safe from any thread.
host::Nanoseconds now();
// Adds a stretch of standing still.
void stoodStill(host::Nanoseconds stretch);

// From now on the run's clock is a virtual one, from 0, that moves only when told: a run
// with no window, as fast as the machine goes.
void runOnVirtualClock();
// Moves the virtual clock on to the moment; never back.
void passVirtually(host::Nanoseconds to);
// Back to the host's clock.
void runOnHostClock();

} // namespace hostClock
