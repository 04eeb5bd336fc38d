// SIGINT (Ctrl+C in the terminal) and SIGTERM (a logout) as a quit. The handler only
// sets the pending-quit flag; when another thread (the audio device's) caught the
// signal, it passes it on to the game's thread, so that a wait there wakes at once.
#include "platform/sdl/quit_signals.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace {
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets it");
pthread_t gameThread;

extern "C" void onQuitSignal(int signal) {
    const int savedErrno = errno;
    pending.store(true, std::memory_order_relaxed);
    if (pthread_equal(pthread_self(), gameThread) == 0) {
        pthread_kill(gameThread, signal);
    }
    errno = savedErrno;
}
} // namespace

void catchQuitSignals() {
    gameThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // waits for events and sleeps still end early
    for (const int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }
}

void requestQuit() {
    pending.store(true, std::memory_order_relaxed);
}

bool quitPending() {
    return pending.load(std::memory_order_relaxed);
}
