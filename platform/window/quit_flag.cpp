// The pending quit as one lock-free atomic, so a signal handler may set it.
#include "platform/window/quit_flag.h"
#include "platform/errors.h"
#include <atomic>

namespace quitFlag {

namespace {
std::atomic<bool> raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets it");
} // namespace

void raise() {
    raised.store(true, std::memory_order_relaxed);
}

bool pending() {
    return raised.load(std::memory_order_relaxed);
}

void check() {
    if (pending()) {
        throw QuitRequest{};
    }
}

void clear() {
    raised.store(false, std::memory_order_relaxed);
}

} // namespace quitFlag
