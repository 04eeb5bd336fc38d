// The run's clock: the host's monotonic clock less the stretches the game stood still
// (a minimised window), so that waits and tunes go on where they were.
#pragma once
#include "platform/host.h"

namespace hostClock {

// The time of the run; safe from any thread.
host::Nanoseconds now();
// Adds a stretch of standing still.
void stoodStill(host::Nanoseconds stretch);

} // namespace hostClock
