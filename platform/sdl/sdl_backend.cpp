// The host core's backend operations in the SDL window: the monotonic clock, SDL's
// events and waits, the window's presenter and cursor, its keys and its audio device.
// Waits sleep until something is due, and only an event ends them early; a quit signal
// posts one. Waits for events have whole milliseconds and may end a little late: they end
// a little early, and the rest is slept precisely.
#include "platform/errors.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_host.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/present_schedule.h"
#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;
// SDL's waits for events have whole milliseconds and may end a little late: they end this
// early, and the rest, below preciseSleepBelow, is slept precisely.
constexpr host::Nanoseconds eventWaitMargin = 2 * millisecond;
constexpr host::Nanoseconds preciseSleepBelow = 4 * millisecond;
// SDL takes its wait in whole milliseconds of an int.
constexpr host::Nanoseconds longestEventWait = 1'000'000 * millisecond;

SdlHost& openHost() {
    SdlHost* host = SdlHost::open();
    if (host == nullptr) {
        throw PlatformError("no window is open");
    }
    return *host;
}

void sleepPrecisely(host::Nanoseconds duration) {
    timespec pause{};
    pause.tv_sec = static_cast<std::time_t>(duration / 1'000'000'000);
    pause.tv_nsec = static_cast<long>(duration % 1'000'000'000);
    nanosleep(&pause, nullptr);
}

void hand(HostCore& core, const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        openHost().windowChanged(event.window);
    }
    if (const std::optional<HostEvent> heard = hostEventOf(event)) {
        core.hear(*heard);
    }
}
} // namespace

namespace backend {

const host::Nanoseconds longestBusy =
    window::PresentSchedule::never; // the desktop never waits on us
const hostKeys::Host keyColumn = hostKeys::Host::window;

host::Nanoseconds clock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// SDL reads the display once, then its queue is emptied; then the title comes back after
// a message and a settings change that has waited long enough is written.
void hearEvents(HostCore& core) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        hand(core, event);
    }
    openHost().tend(host::now());
}

// The wait ends at the wake or when the host has something to tend, whichever comes
// first, and at any event: a quit signal's wake-up (sdl_signal_wake.h) is one.
void waitForEvents(HostCore& core, host::Nanoseconds wake) {
    SdlHost& sdl = openHost();
    const host::Nanoseconds until = std::min(wake, sdl.nextTending());
    const host::Nanoseconds span = std::min(until - host::now(), longestEventWait);
    if (span >= preciseSleepBelow) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event,
                                 static_cast<int>((span - eventWaitMargin) / millisecond)) != 0) {
            hand(core, event);
        }
    } else if (span > 0) {
        sleepPrecisely(span);
    }
}

window::PictureRect picture() {
    return openHost().picture();
}

window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame) {
    return openHost().present(platform, blinkVisible, wholeFrame);
}

void showPointer(bool shown, int scale) {
    openHost().cursor().update(shown, scale);
}

void act(hostKeys::Action action) {
    openHost().act(action);
}

void pauseSound(bool paused) {
    openHost().audio().setPaused(paused);
}

void soundingChanged(bool) {} // the device plays silence between tunes

void keyWaitChanged(KeyWait) {} // the window has a keyboard

bool pointerAvailable() {
    return videoHasPointer();
}

void makeTitleFilesDurable() {} // the file's own writing has flushed it to the disk

} // namespace backend
