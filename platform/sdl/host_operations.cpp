// The host operations of platform/host.h for the game: the monotonic clock and the
// local time of day, and the waits and pumps of the open SDL host.
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include <chrono>
#include <ctime>

namespace host {

namespace {
constexpr long nanosecondsPerHundredth = 10'000'000;

SdlHost& openHost() {
    SdlHost* host = SdlHost::open();
    if (host == nullptr) {
        throw PlatformError("no window is open");
    }
    return *host;
}
} // namespace

Nanoseconds now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void waitUntil(Nanoseconds deadline) {
    openHost().waitUntil(deadline);
}

void waitForInput() {
    openHost().waitForInput();
}

void poll() {
    if (SdlHost* host = SdlHost::open(); host != nullptr) {
        host->poll();
    }
}

void drawn() {
    if (SdlHost* host = SdlHost::open(); host != nullptr) {
        host->drawn();
    }
}

LocalTime localTime() {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::tm local{};
    localtime_r(&wall.tv_sec, &local);
    return LocalTime{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(wall.tv_nsec / nanosecondsPerHundredth)};
}

bool pointerAvailable() {
    const SdlHost* host = SdlHost::open();
    return host != nullptr && host->pointerAvailable();
}

void makeTitleFilesDurable() {} // the file's own writing has flushed it to the disk

} // namespace host
