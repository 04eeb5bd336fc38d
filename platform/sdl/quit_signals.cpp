// The quit signals' handler. It only raises the pending quit; when another thread (the
// audio device's) caught the signal, it passes it on to the game's thread, so that a
// wait there wakes at once.
#include "platform/sdl/quit_signals.h"
#include "platform/window/quit_flag.h"
#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <pthread.h>

namespace {
pthread_t gameThread;

extern "C" void onQuitSignal(int signal) {
    const int savedErrno = errno;
    quitFlag::raise();
    if (pthread_equal(pthread_self(), gameThread) == 0) {
        pthread_kill(gameThread, signal);
    }
    errno = savedErrno;
}
} // namespace

void catchQuitSignals() {
    gameThread = pthread_self();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SDL would turn them into events
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // waits for events and sleeps still end early
    for (const int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }
}
