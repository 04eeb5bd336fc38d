// The host operations of platform/host.h in the browser: the page's monotonic clock, the
// local time of day, and the waits and pumps of the open web host.
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/web/title_storage.h"
#include "platform/web/web_host.h"
#include <ctime>
#include <emscripten.h>

namespace host {

namespace {
constexpr double nanosecondsPerMillisecond = 1e6;
constexpr long nanosecondsPerHundredth = 10'000'000;

WebHost& openHost() {
    WebHost* host = WebHost::open();
    if (host == nullptr) {
        throw PlatformError("the page has no game host");
    }
    return *host;
}
} // namespace

Nanoseconds now() {
    // performance.now(): monotonic, in milliseconds with a fraction.
    return static_cast<Nanoseconds>(emscripten_get_now() * nanosecondsPerMillisecond);
}

void waitUntil(Nanoseconds deadline) {
    openHost().waitUntil(deadline);
}

void waitForInput() {
    openHost().waitForInput();
}

void poll() {
    if (WebHost* host = WebHost::open(); host != nullptr) {
        host->poll();
    }
}

void pollKeys() {
    poll();
}

void drawn() {
    if (WebHost* host = WebHost::open(); host != nullptr) {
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
    // A page always has a pointer or a touch screen to stand for one.
    return WebHost::open() != nullptr;
}

// A canvas shows the 640 x 480 picture and blinking text like any window.
bool graphicsModeAvailable() {
    return true;
}

bool blinkAvailable() {
    return true;
}

void beep() {
    if (WebHost* host = WebHost::open(); host != nullptr) {
        host->beep();
    }
}

void makeTitleFilesDurable() {
    titleStorage::makeDurable();
}

// The page ends without unwinding only when its tab closes, and the browser's storage
// could not take a store then: nothing is held.
void holdStoreForSuddenEnd(const std::function<void()>*) {}

} // namespace host
