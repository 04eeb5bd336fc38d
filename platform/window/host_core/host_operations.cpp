// The host operations of platform/host.h for the window and the page alike: the run's
// clock and the local time of day, the waits and pumps of the open host core, and what
// the host's display and devices can do.
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/host_core/host_clock.h"
#include "platform/window/host_core/host_core.h"
#include <ctime>

namespace host {

namespace {
constexpr long nanosecondsPerHundredth = 10'000'000;

HostCore& openCore() {
    HostCore* core = HostCore::open();
    if (core == nullptr) {
        throw PlatformError("no host is open");
    }
    return *core;
}
} // namespace

Nanoseconds now() {
    return hostClock::now();
}

void waitUntil(Nanoseconds deadline) {
    openCore().waitUntil(deadline);
}

void waitForInput() {
    openCore().waitForInput();
}

void poll() {
    if (HostCore* core = HostCore::open(); core != nullptr) {
        core->poll();
    }
}

void pollKeys() {
    poll();
}

void drawn() {
    if (HostCore* core = HostCore::open(); core != nullptr) {
        core->drawn();
    }
}

// The wall clock's time of day, or what the run's recording or replay makes of it.
LocalTime localTime() {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::tm local{};
    localtime_r(&wall.tv_sec, &local);
    const LocalTime answer{local.tm_hour, local.tm_min, local.tm_sec,
                           static_cast<int>(wall.tv_nsec / nanosecondsPerHundredth)};
    const HostCore* core = HostCore::open();
    return core != nullptr && core->session() != nullptr ? core->session()->localTime(answer)
                                                         : answer;
}

bool pointerAvailable() {
    return HostCore::open() != nullptr && HostCore::open()->abilities().pointer;
}

// A window or a canvas shows the 640 x 480 picture and blinking text; a replay's game
// is told what the recorded host could do.
bool graphicsModeAvailable() {
    return HostCore::open() == nullptr || HostCore::open()->abilities().graphicsMode;
}

bool blinkAvailable() {
    return HostCore::open() == nullptr || HostCore::open()->abilities().blink;
}

// The line editing's beep, on the run's music player.
void beep() {
    if (HostCore* core = HostCore::open(); core != nullptr) {
        core->platform().music.beep();
    }
}

void makeTitleFilesDurable() {
    backend::makeTitleFilesDurable();
}

} // namespace host
