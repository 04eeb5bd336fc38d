// The waking thread: reads the signal catcher's bytes and posts a quit for each, while
// SDL's events run.
#include "platform/sdl/sdl_signal_wake.h"
#include "platform/sdl/quit_signals.h"
#include <SDL.h>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
std::mutex postingLock; // held while posting, and while the posting stops
bool posting = false;

void wakeOnSignals(int descriptor) {
    for (;;) {
        char bytes[16];
        const ssize_t got = read(descriptor, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        const std::lock_guard lock(postingLock);
        if (posting) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
}

bool started = false;
} // namespace

SdlSignalWake::SdlSignalWake() {
    const std::lock_guard lock(postingLock);
    posting = true;
    const int descriptor = quitSignalDescriptor();
    if (started || descriptor < 0) {
        return;
    }
    try {
        std::thread(wakeOnSignals, descriptor).detach();
        started = true;
    } catch (const std::system_error&) {
        // without the thread a signal is still noticed at the next wake
    }
}

SdlSignalWake::~SdlSignalWake() {
    const std::lock_guard lock(postingLock);
    posting = false;
}
