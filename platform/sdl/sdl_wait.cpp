// The wait: poll on the X11 connection and an eventfd with a timeout in nanoseconds. SDL
// wakes only its own wait for an event posted from another thread, so an event watch
// passes a posted quit on to the eventfd.
#include "platform/sdl/sdl_wait.h"
#include <SDL_syswm.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;
constexpr host::Nanoseconds second = 1'000'000'000;
// SDL's waits for events have whole milliseconds and may end a little late: they end this
// early, and the rest, below preciseSleepBelow, is slept precisely.
constexpr host::Nanoseconds eventWaitMargin = 2 * millisecond;
constexpr host::Nanoseconds preciseSleepBelow = 4 * millisecond;

// The display is read again this soon only by a wait.
constexpr host::Nanoseconds readingInterval = millisecond;
host::Nanoseconds lastReading = 0;

std::atomic<int> wakeDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free, "any thread or a signal handler reads it");

int openWakeDescriptor() {
    int descriptor = wakeDescriptor.load();
    if (descriptor < 0) {
        descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        wakeDescriptor.store(descriptor);
    }
    return descriptor;
}

timespec timespecOf(host::Nanoseconds span) {
    timespec time{};
    time.tv_sec = static_cast<std::time_t>(span / second);
    time.tv_nsec = static_cast<long>(span % second);
    return time;
}

void sdlWaitAtMost(host::Nanoseconds span) {
    if (span >= preciseSleepBelow) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>((span - eventWaitMargin) / millisecond));
    } else if (span > 0) {
        const timespec pause = timespecOf(span);
        nanosleep(&pause, nullptr);
    }
}

// Sees every event put in SDL's queue, on the thread that puts it.
int wakeForPostedQuit(void*, SDL_Event* event) {
    if (event->type == SDL_QUIT) {
        sdlWait::wake();
    }
    return 1;
}

void pumpEvents() {
    SDL_PumpEvents();
    lastReading = host::now();
}

// The first event in SDL's queue, if any.
std::optional<SDL_Event> queuedEvent() {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        return event;
    }
    return std::nullopt;
}

std::optional<SDL_Event> takeEvent() {
    pumpEvents();
    return queuedEvent();
}
} // namespace

namespace sdlWait {

int displayConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        openWakeDescriptor() < 0) {
        return -1;
    }
    SDL_DelEventWatch(wakeForPostedQuit, nullptr);
    SDL_AddEventWatch(wakeForPostedQuit, nullptr);
    return ConnectionNumber(info.info.x11.display);
}

std::optional<SDL_Event> waitAtMost(int connection, host::Nanoseconds span) {
    if (span <= 0) {
        return std::nullopt;
    }
    const int woken = openWakeDescriptor();
    if (connection < 0 || woken < 0) {
        sdlWaitAtMost(span);
        return takeEvent();
    }
    // What SDL read already (replies to the last present bring events along) is in its
    // queue and no longer on the connection.
    if (std::optional<SDL_Event> waiting = takeEvent()) {
        return waiting;
    }
    pollfd watched[] = {{connection, POLLIN, 0}, {woken, POLLIN, 0}};
    const timespec timeout = timespecOf(span);
    if (const int ready = ppoll(watched, 2, &timeout, nullptr); ready <= 0) {
        // The time is up (nothing came on the connection: the next reading finds what
        // comes now), or a signal interrupted the wait.
        return ready == 0 ? queuedEvent() : takeEvent();
    }
    if ((watched[1].revents & POLLIN) != 0) {
        eventfd_t count = 0;
        eventfd_read(woken, &count);
    }
    return takeEvent();
}

void readDisplay() {
    if (host::now() - lastReading >= readingInterval) {
        pumpEvents();
    }
}

void wake() {
    const int descriptor = wakeDescriptor.load();
    if (descriptor >= 0) {
        const int savedErrno = errno;
        eventfd_write(descriptor, 1);
        errno = savedErrno;
    }
}

} // namespace sdlWait
