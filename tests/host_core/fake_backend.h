// A backend for testing the host core on its own: a virtual clock that the core's sleeps
// advance, events heard at virtual times, and a record of what the core asked of it.
#pragma once
#include "platform/host.h"
#include "platform/window/host_core/host_event.h"
#include <deque>
#include <vector>

namespace fake {

struct TimedEvent {
    host::Nanoseconds at = 0;
    HostEvent event;
};

struct Backend {
    host::Nanoseconds clock = 1000 * 1'000'000'000LL;
    // Heard once the clock reaches their time, in order.
    std::deque<TimedEvent> events;
    // Every wake the core asked for, with the clock when it asked.
    struct Sleep {
        host::Nanoseconds at = 0;
        host::Nanoseconds wake = 0;
    };
    std::vector<Sleep> sleeps;
    std::vector<host::Nanoseconds> presents;
    std::vector<bool> pauses;
    std::vector<hostKeys::Action> acts;
};

// The one backend of the test program.
Backend& backend();
// The backend as new, before a test opens its core.
Backend& freshBackend();

} // namespace fake
