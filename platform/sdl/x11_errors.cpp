// Xlib's default error handler ends the program on any protocol error. A request that
// names a window which no longer exists is harmless: SDL's wake-up message, sent on a
// display of its own, can still be on its way to the window when the game closes it.
// So BadWindow is let pass; every other error goes on to the handler there before. The
// handler is Xlib's own setting and does nothing where the display is not X11.
#include "platform/sdl/x11_errors.h"
#include <X11/Xlib.h>

namespace {
XErrorHandler previousHandler = nullptr;

int letVanishedWindowsPass(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}
} // namespace

void tolerateVanishedX11Windows() {
    if (previousHandler == nullptr) {
        previousHandler = XSetErrorHandler(letVanishedWindowsPass);
    }
}
