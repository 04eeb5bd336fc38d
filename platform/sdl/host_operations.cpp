// The host operations of platform/host.h for the game: the monotonic clock and the
// local time of day, the waits and pumps of the open SDL host, and what its display can do.
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_standstill.h"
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
    return standstill::wallNow() - standstill::total();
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

void pollKeys() {
    poll();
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

bool graphicsModeAvailable() {
    return true;
}

bool blinkAvailable() {
    return true;
}

void beep() {
    if (SdlHost* host = SdlHost::open(); host != nullptr) {
        host->beep();
    }
}

void makeTitleFilesDurable() {} // the file's own writing has flushed it to the disk

} // namespace host

// The window's speaker is the run's music player.
void SdlHost::beep() {
    platform_.music.beep();
}
