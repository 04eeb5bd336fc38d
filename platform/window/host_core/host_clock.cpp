// The stretches of standing still, added up, and the virtual clock.
#include "platform/window/host_core/host_clock.h"
#include "platform/window/host_core/host_backend.h"
#include <atomic>

namespace hostClock {

namespace {
// Keeps the run's time in atomics shared between threads: now() reads the virtual time while the
// switch is on, otherwise the backend's clock less the total stood still.
std::atomic<host::Nanoseconds> stoodStillInAll{0};
std::atomic<bool> virtualClock{false};
std::atomic<host::Nanoseconds> virtualNow{0};
} // namespace

host::Nanoseconds now() {
    if (virtualClock.load(std::memory_order_relaxed)) {
        return virtualNow.load(std::memory_order_relaxed);
    }
    // With the backend at 100 s and 30 s stood still, the run is at 70 s.
    return backend::clock() - stoodStillInAll.load(std::memory_order_relaxed);
}

void runOnVirtualClock() {
    // Each virtual run starts again from 0, wherever an earlier one ended.
    virtualNow.store(0, std::memory_order_relaxed);
    virtualClock.store(true, std::memory_order_relaxed);
}

void runOnHostClock() {
    virtualClock.store(false, std::memory_order_relaxed);
}

void passVirtually(host::Nanoseconds to) {
    // A deadline already passed leaves the time as it is.
    if (to > virtualNow.load(std::memory_order_relaxed)) {
        virtualNow.store(to, std::memory_order_relaxed);
    }
}

void stoodStill(host::Nanoseconds stretch) {
    stoodStillInAll.fetch_add(stretch, std::memory_order_relaxed);
}

} // namespace hostClock
