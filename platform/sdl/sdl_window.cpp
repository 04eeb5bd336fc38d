// Opening the window inside the usable area, its fit to its frame, full screen, its real
// size and the picture's place in it, and the messages in its title.
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_desktop.h"
#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* windowTitle = "VLORP";
constexpr const char* titleBeforeMessage = "VLORP - ";
// How long a message stays in the title.
constexpr host::Nanoseconds titleMessageTime = 3'000'000'000;
// A window manager draws its frame around the window this soon after it opens, or the
// window is left where it is.
constexpr host::Nanoseconds frameKnownWithin = 2'000'000'000;

// X11 takes a window's pixels straight from shared memory, so its surface stays in
// SDL's own memory. Elsewhere (Wayland) the driver has no surface of its own and SDL
// shows it through a texture, with the graphics card or OpenGL on the processor.
// A setting the player gave in SDL's environment variables still wins.
void keepX11SurfaceInMemory() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

// The usable area of the display the window opens on, the first; 640 x 480 at the
// origin when SDL cannot say.
window::ScreenArea usableArea() {
    constexpr int openingDisplay = 0;
    SDL_Rect usable{0, 0, window::gridWidth, window::gridHeight};
    if (SDL_GetDisplayUsableBounds(openingDisplay, &usable) != 0 &&
        SDL_GetDisplayBounds(openingDisplay, &usable) != 0) {
        usable = {0, 0, window::gridWidth, window::gridHeight};
    }
    return {usable.x, usable.y, usable.w, usable.h};
}

SDL_Window* openWindow(const HostStart& start, const window::WindowPlan& plan,
                       const window::ScreenArea& usable) {
    // Where full screen cannot be had, the window opens as a window.
    const bool fullscreen = start.fullscreen && fullscreenAvailable(nullptr);
    if (start.askedScale > 0 && plan.reduced && !fullscreen) {
        std::fprintf(stderr, "vlorp: %s\n",
                     window::scaleDoesNotFit(start.askedScale, plan, usable).c_str());
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(windowTitle, plan.window.x, plan.window.y,
                                             plan.window.width, plan.window.height,
                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                                 (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (sdlWindow == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    return sdlWindow;
}
} // namespace

SdlWindow::SdlWindow(const HostStart& start) {
    keepX11SurfaceInMemory();
    usable_ = usableArea();
    const window::WindowPlan plan =
        window::planWindow(start.windowWidth, start.windowHeight, usable_);
    window_.reset(openWindow(start, plan, usable_));
    windowed_ = {plan.window.width, plan.window.height}; // in full screen too
    measure();
    openedAt_ = host::now();
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::toggleFullscreen() {
    const bool wasFullscreen = fullscreen();
    if (!wasFullscreen && !fullscreenAvailable(window_.get())) {
        showInTitle("full screen needs a window manager");
        return false;
    }
    if (SDL_SetWindowFullscreen(window_.get(), wasFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        return false;
    }
    measure();
    return true;
}

void SdlWindow::heardEvent() {
    measure(); // the picture always fits the window as it really is
    if (!frameFitted_) {
        fitFrame();
    }
}

void SdlWindow::measure() {
    realSizeKnown_ = x11WindowSize(window_.get(), real_.width, real_.height);
    if (!realSizeKnown_) {
        SDL_GetWindowSize(window_.get(), &real_.width, &real_.height);
    }
}

void SdlWindow::fitFrame() {
    // Only while the window opens: later, where the window stands is the player's.
    if (host::now() - openedAt_ > frameKnownWithin) {
        frameFitted_ = true;
        return;
    }
    window::WindowFrame frame;
    if (fullscreen() ||
        SDL_GetWindowBordersSize(window_.get(), &frame.top, &frame.left, &frame.bottom,
                                 &frame.right) != 0 ||
        (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0)) {
        return; // no frame known yet, or none at all
    }
    frameFitted_ = true;
    window::ScreenArea shown;
    SDL_GetWindowPosition(window_.get(), &shown.x, &shown.y);
    SDL_GetWindowSize(window_.get(), &shown.width, &shown.height);
    if (window::liesInside(shown, usable_, frame)) {
        return;
    }
    const window::WindowPlan plan = window::planWindow(shown.width, shown.height, usable_, frame);
    // The window's own fit is no size the player chose.
    windowed_ = {plan.window.width, plan.window.height};
    SDL_SetWindowSize(window_.get(), plan.window.width, plan.window.height);
    SDL_SetWindowPosition(window_.get(), plan.window.x, plan.window.y);
}

std::optional<WindowSize> SdlWindow::resizedByPlayer() {
    constexpr Uint32 notItsOwnSize =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if ((SDL_GetWindowFlags(window_.get()) & notItsOwnSize) != 0) {
        return std::nullopt;
    }
    WindowSize size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    // On its way into or out of full screen the window is not yet at the size SDL
    // gives it; only a size the X server agrees with is the window's own.
    if (realSizeKnown_ && (size.width != real_.width || size.height != real_.height)) {
        return std::nullopt;
    }
    // The size it opened at, or came back to from full screen, is no change.
    if (size.width == windowed_.width && size.height == windowed_.height) {
        return std::nullopt;
    }
    windowed_ = size;
    return size;
}

window::PictureRect SdlWindow::picture() const {
    return window::fitPicture(real_.width, real_.height);
}

WindowSize SdlWindow::shownSize() const {
    return realSizeKnown_ ? real_ : WindowSize{};
}

void SdlWindow::showInTitle(const std::string& message) {
    SDL_SetWindowTitle(window_.get(), (titleBeforeMessage + message).c_str());
    titleBackAt_ = std::max<host::Nanoseconds>(host::now() + titleMessageTime, 1);
}

void SdlWindow::restoreTitleIfDue(host::Nanoseconds now) {
    if (titleBackAt_ != 0 && now >= titleBackAt_) {
        SDL_SetWindowTitle(window_.get(), windowTitle);
        titleBackAt_ = 0;
    }
}

bool videoHasPointer() {
    // SDL 2 cannot list pointing devices; a desktop video driver always has a pointer,
    // the dummy and offscreen ones never do.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
           SDL_strcmp(driver, "offscreen") != 0;
}
