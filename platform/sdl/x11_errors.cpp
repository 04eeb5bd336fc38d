// Xlib's default handlers end the program with status 1 on any protocol error and on a
// lost connection. Two kinds of error are harmless. A request naming a window which no
// longer exists: SDL's wake-up message, sent on a display of its own, can still be on its
// way to the window when the game closes it, so BadWindow is let pass. And any request on
// the game's own window once that window is gone: a picture pushed to it (BadDrawable)
// before the news of its end arrives. Such an error marks the window gone; the window's
// DestroyNotify, which always follows, raises the quit. Every other error goes on to the
// handler there before. The handlers are Xlib's own settings and do nothing where the
// display is not X11.
#include "platform/sdl/x11_errors.h"
#include "platform/window/host_core/sudden_end.h"
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <atomic>

namespace {
XErrorHandler previousHandler = nullptr;

// The game's window, 0 until it is open; whether it is known to be gone; and whether
// the quit for its end was raised.
std::atomic<Window> gameWindow = 0;
std::atomic<bool> windowGone = false;
std::atomic<bool> quitRaised = false;

// Raises the quit once. SDL's event queue takes its own lock, so this is safe from the
// event watch, which runs on the thread that pumps the events.
void raiseQuitOnce() {
    windowGone = true;
    if (!quitRaised.exchange(true)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

bool namesGameWindow(const XErrorEvent& error) {
    const Window window = gameWindow.load();
    return window != 0 && error.resourceid == window &&
           (error.error_code == BadWindow || error.error_code == BadDrawable);
}

int letVanishedWindowsPass(Display* display, XErrorEvent* error) {
    if (namesGameWindow(*error)) {
        windowGone = true; // the news of its destruction is on its way, and quits
        return 0;
    }
    if (error->error_code == BadWindow || windowGone.load()) {
        return 0; // with the window gone, the program is ending: no late error matters
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// The connection is gone (the client killed, the server ended). Nothing of the window
// can be closed any more, and SDL's closing of it would wait for ever for the server's
// answer; so the program ends here with the status of a quit, a title announced stored
// first. The title files are replaced whole or not at all, so an end at this moment
// leaves none half-written.
int endOnLostConnection(Display*) {
    endSuddenly();
}

// Sees every X event SDL reads (as SDL_SYSWMEVENT, which the pump then passes over) and
// looks for the game window's DestroyNotify.
int watchForDestroyedWindow(void*, SDL_Event* event) {
    if (event->type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* message = event->syswm.msg;
        if (message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
            message->msg.x11.event.type == DestroyNotify &&
            message->msg.x11.event.xdestroywindow.window == gameWindow.load()) {
            raiseQuitOnce();
        }
    }
    return 1;
}
} // namespace

void tolerateVanishedX11Windows() {
    if (previousHandler == nullptr) {
        previousHandler = XSetErrorHandler(letVanishedWindowsPass);
    }
}

void quitWhenX11WindowVanishes(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    gameWindow = info.info.x11.window;
    windowGone = false;
    quitRaised = false;
    XSetIOErrorHandler(endOnLostConnection);
    SDL_AddEventWatch(watchForDestroyedWindow, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool x11WindowGone() {
    return windowGone.load();
}
