// The host core's backend operations in the SDL window: the monotonic clock, SDL's
// events and waits, the window's presenter and cursor, its keys and its audio device.
// Waits sleep until something is due, and only an event ends them early; a quit signal
// posts one.
#include "platform/errors.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/present_schedule.h"
#include <algorithm>
#include <chrono>

namespace {
SdlHost& openHost() {
    SdlHost* host = SdlHost::open();
    if (host == nullptr) {
        throw PlatformError("no window is open");
    }
    return *host;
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

// The display is read (unless it just was), then SDL's queue is emptied; then the title
// comes back after a message and a settings change that has waited long enough is written.
void hearEvents(HostCore& core) {
    sdlWait::readDisplay();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        hand(core, event);
    }
    openHost().tend(host::now());
}

// The wait ends at the wake or when the host has something to tend, whichever comes
// first, and at any event, a quit signal's among them.
void waitForEvents(HostCore& core, host::Nanoseconds wake) {
    SdlHost& sdl = openHost();
    const host::Nanoseconds until = std::min(wake, sdl.nextTending());
    if (const std::optional<SDL_Event> event =
            sdlWait::waitAtMost(sdl.displayConnection(), until - host::now())) {
        hand(core, *event);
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
