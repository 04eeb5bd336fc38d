// The window manager's promises read from the root window's properties, as the EWMH
// has them: _NET_SUPPORTING_WM_CHECK names a window of the running manager, which names
// itself in turn, and _NET_SUPPORTED lists the states it carries out.
#include "platform/sdl/x11_desktop.h"
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstring>

namespace {
// The window a property of type WINDOW names, or 0.
Window windowProperty(Display* display, Window owner, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        std::memcpy(&named, data, sizeof named);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

bool managerSupportsFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window manager = windowProperty(display, root, check);
    // A manager that has gone leaves its check window named on the root: it must name
    // itself too.
    if (manager == 0 || windowProperty(display, manager, check) != manager) {
        return false;
    }
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    constexpr long longestList = 4096;
    if (XGetWindowProperty(display, root, supported, 0, longestList, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        for (unsigned long at = 0; at < count && !found; ++at) {
            Atom atom = None;
            std::memcpy(&atom, data + at * sizeof(Atom), sizeof atom);
            found = atom == fullscreen;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool x11Window(SDL_Window* window, Display*& display, Window& xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    return true;
}
} // namespace

bool fullscreenAvailable(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) {
        return true;
    }
    Display* display = nullptr;
    Window xWindow = 0;
    if (x11Window(window, display, xWindow)) {
        return managerSupportsFullscreen(display);
    }
    // Before the window opens: a connection of its own to the same display.
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool available = managerSupportsFullscreen(display);
    XCloseDisplay(display);
    return available;
}

bool x11WindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window xWindow = 0;
    XWindowAttributes attributes{};
    if (!x11Window(window, display, xWindow) ||
        XGetWindowAttributes(display, xWindow, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool clearX11WindowToBlack(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!x11Window(window, display, xWindow)) {
        return false;
    }
    XSetWindowBackground(display, xWindow, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, xWindow);
    return true;
}
