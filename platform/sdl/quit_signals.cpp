// The quit signals' handler. It only raises the pending quit and writes a byte into a
// pipe, whose reading end the window's waker watches, so that a wait wakes at once.
#include "platform/sdl/quit_signals.h"
#include "platform/window/quit_flag.h"
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The pipe the handler writes into: [0] is read by the waker, [1] written by the handler.
int wakePipe[2] = {-1, -1};

// The signals whose default action ends a program, sent from outside it: the terminal's
// hang-up, the keyboard's interrupt and quit, a request to end, the user's two, the
// timers, the limit on processor time, input being possible, power failing; the
// real-time signals besides.
constexpr int endingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals that tell of a failed write, which the write's own error tells better.
constexpr int writeFailureSignals[] = {SIGPIPE, SIGXFSZ};

extern "C" void onQuitSignal(int) {
    const int savedErrno = errno;
    quitFlag::raise();
    if (wakePipe[1] >= 0) {
        const char wake = 0;
        // A full pipe already holds a wake-up.
        [[maybe_unused]] const ssize_t written = write(wakePipe[1], &wake, 1);
    }
    errno = savedErrno;
}
} // namespace

void catchQuitSignals() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC) == 0) {
        fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a read or write the signal comes into goes on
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

int quitSignalDescriptor() {
    return wakePipe[0];
}
