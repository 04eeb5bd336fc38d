// The game's time stands still while its window is minimised or hidden: the host's
// clock leaves out those stretches, so waits and tunes go on where they were.
#pragma once
#include "platform/host.h"

namespace standstill {

// The monotonic clock, stretches of standing still included.
host::Nanoseconds wallNow();
// How long the game has stood still so far; host::now() is wallNow() minus this.
host::Nanoseconds total();
// Adds a stretch of standing still.
void add(host::Nanoseconds stretch);

} // namespace standstill
