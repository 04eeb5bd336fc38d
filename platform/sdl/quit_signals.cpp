// Every signal that would end the program, as a quit. The handler only sets the
// pending-quit flag; when another thread (the audio device's) caught the signal, it
// passes it on to the game's thread, so that a wait there wakes at once.
#include "platform/sdl/quit_signals.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace {
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets it");
pthread_t gameThread;

// The signals whose default action ends a program, sent from outside it: the terminal's
// hang-up, the keyboard's interrupt and quit, a request to end, the user's two, the
// timers, the limit on processor time, input being possible, power failing; the
// real-time signals besides.
constexpr int endingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals that tell of a failed write, which the write's own error tells better.
constexpr int writeFailureSignals[] = {SIGPIPE, SIGXFSZ};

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
    for (const int signal : endingSignals) {
        sigaction(signal, &action, nullptr);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : writeFailureSignals) {
        sigaction(signal, &ignore, nullptr);
    }
}

void requestQuit() {
    pending.store(true, std::memory_order_relaxed);
}

bool quitPending() {
    return pending.load(std::memory_order_relaxed);
}
