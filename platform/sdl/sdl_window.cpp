// Opening and closing the SDL host: the window at the largest whole multiple of
// 640 x 480 that fits the desktop (or as the settings remember it, in full screen or at
// its size), its surface, and the hidden pointer.
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"

namespace {
SdlHost* openHost = nullptr;

constexpr const char* windowTitle = "VLORP";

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

SdlOwned<SDL_Window> makeWindow(const HostStart& start) {
    keepX11SurfaceInMemory();
    SDL_Rect usable{0, 0, window::gridWidth, window::gridHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, window::gridWidth, window::gridHeight}; // opens at 640 x 480
    }
    const int multiple = window::largestWindowMultiple(usable.w, usable.h);
    const bool remembered = start.windowWidth > 0 && start.windowHeight > 0;
    const Uint32 fullscreen = start.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         remembered ? start.windowWidth : window::gridWidth * multiple,
                         remembered ? start.windowHeight : window::gridHeight * multiple,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
    if (sdlWindow == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    return SdlOwned<SDL_Window>(sdlWindow);
}
} // namespace

SdlHost::SdlHost(Platform& platform, const HostStart& start)
    : platform_(platform), window_(makeWindow(start)), settings_(start.settings),
      picturesFolder_(start.picturesFolder) {
    if (openHost != nullptr) {
        throw HostStartError("a window is already open");
    }
    quitWhenX11WindowVanishes(window_.get());
    presenter_.emplace(window_.get());
    cursor_.emplace();
    SDL_StartTextInput();
    adoptWindowSettings();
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

window::PictureRect SdlHost::pictureInWindow() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return window::fitPicture(width, height);
}

void SdlHost::toggleFullscreen() {
    const bool fullscreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A switch that fails leaves the window as it was, and the game goes on.
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) ==
        0) {
        schedule_.invalidate();
    }
}
