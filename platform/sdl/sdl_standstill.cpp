// The stretches of standing still, added up.
#include "platform/sdl/sdl_standstill.h"
#include <atomic>
#include <chrono>

namespace standstill {

namespace {
// Read by the audio thread through host::now().
std::atomic<host::Nanoseconds> stoodStill{0};
} // namespace

host::Nanoseconds wallNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

host::Nanoseconds total() {
    return stoodStill.load(std::memory_order_relaxed);
}

void add(host::Nanoseconds stretch) {
    stoodStill.fetch_add(stretch, std::memory_order_relaxed);
}

} // namespace standstill
