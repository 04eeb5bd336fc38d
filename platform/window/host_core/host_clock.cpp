// The stretches of standing still, added up.
#include "platform/window/host_core/host_clock.h"
#include "platform/window/host_core/host_backend.h"
#include <atomic>

namespace hostClock {

namespace {
std::atomic<host::Nanoseconds> stoodStillInAll{0};
} // namespace

host::Nanoseconds now() {
    return backend::clock() - stoodStillInAll.load(std::memory_order_relaxed);
}

void stoodStill(host::Nanoseconds stretch) {
    stoodStillInAll.fetch_add(stretch, std::memory_order_relaxed);
}

} // namespace hostClock
