// Opening and closing the SDL host: the window at the largest whole multiple of
// 640 x 480 that fits the desktop (or as the settings remember it, in full screen or at
// its size, made to fit), its surface, and the hidden pointer; and full screen on and off.
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/x11_desktop.h"
#include "platform/window/window_fit.h"
#include <algorithm>
#include <cstdio>

namespace {
SdlHost* openHost = nullptr;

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

struct OpenedWindow {
    SdlOwned<SDL_Window> window;
    window::ScreenArea windowed; // its place and size as a window, in full screen too
    window::ScreenArea usable;
};

OpenedWindow makeWindow(const HostStart& start) {
    keepX11SurfaceInMemory();
    const window::ScreenArea usable = usableArea();
    const window::WindowPlan plan =
        window::planWindow(start.windowWidth, start.windowHeight, usable);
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
    return {SdlOwned<SDL_Window>(sdlWindow), plan.window, usable};
}
} // namespace

SdlHost::SdlHost(Platform& platform, const HostStart& start)
    : platform_(platform), settings_(start.settings), picturesFolder_(start.picturesFolder),
      picturesFolderShown_(start.picturesFolderShown) {
    if (openHost != nullptr) {
        throw HostStartError("a window is already open");
    }
    OpenedWindow opened = makeWindow(start);
    window_ = std::move(opened.window);
    windowedWidth_ = opened.windowed.width;
    windowedHeight_ = opened.windowed.height;
    usable_ = opened.usable;
    quitWhenX11WindowVanishes(window_.get());
    presenter_.emplace(window_.get());
    cursor_.emplace();
    SDL_StartTextInput();
    measureWindow();
    openedAt_ = host::now();
    openHost = this;
}

SdlHost::~SdlHost() {
    platform_.music.stop();
    keepSettings();
    openHost = nullptr;
}

SdlHost* SdlHost::open() {
    return openHost;
}

bool SdlHost::pointerAvailable() const {
    // SDL 2 cannot list pointing devices; a desktop video driver always has a pointer,
    // the dummy and offscreen ones never do.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
           SDL_strcmp(driver, "offscreen") != 0;
}

void SdlHost::measureWindow() {
    realSizeKnown_ = x11WindowSize(window_.get(), windowWidth_, windowHeight_);
    if (!realSizeKnown_) {
        SDL_GetWindowSize(window_.get(), &windowWidth_, &windowHeight_);
    }
}

void SdlHost::fitFrame() {
    // Only while the window opens: later, where the window stands is the player's.
    if (host::now() - openedAt_ > frameKnownWithin) {
        frameFitted_ = true;
        return;
    }
    window::WindowFrame frame;
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ||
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
    windowedWidth_ = plan.window.width;
    windowedHeight_ = plan.window.height;
    SDL_SetWindowSize(window_.get(), plan.window.width, plan.window.height);
    SDL_SetWindowPosition(window_.get(), plan.window.x, plan.window.y);
}

window::PictureRect SdlHost::pictureInWindow() const {
    return window::fitPicture(windowWidth_, windowHeight_);
}

void SdlHost::toggleFullscreen() {
    const bool fullscreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Without a window manager to carry it out, full screen is not asked for: the
    // window stays as it is. A switch that fails leaves the window as it was too.
    if (!fullscreen && !fullscreenAvailable(window_.get())) {
        showInTitle("full screen needs a window manager");
        return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) ==
        0) {
        measureWindow();
        schedule_.invalidate();
        rememberFullscreen();
    }
}

void SdlHost::showInTitle(const std::string& message) {
    SDL_SetWindowTitle(window_.get(), (titleBeforeMessage + message).c_str());
    titleBackAt_ = std::max<host::Nanoseconds>(host::now() + titleMessageTime, 1);
}

void SdlHost::restoreTitleIfDue(host::Nanoseconds now) {
    if (titleBackAt_ != 0 && now >= titleBackAt_) {
        SDL_SetWindowTitle(window_.get(), windowTitle);
        titleBackAt_ = 0;
    }
}
