// Opening and closing the SDL host: the window at the largest whole multiple of
// 640 x 480 that fits the desktop, its renderer, and the hidden pointer.
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_renderer_choice.h"

namespace {
SdlHost* openHost = nullptr;

constexpr const char* windowTitle = "VLORP";

SdlOwned<SDL_Window> makeWindow() {
    chooseRenderer();
    SDL_Rect usable{0, 0, window::gridWidth, window::gridHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int multiple = window::largestWindowMultiple(usable.w, usable.h);
    SDL_Window* sdlWindow = SDL_CreateWindow(
        windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window::gridWidth * multiple,
        window::gridHeight * multiple, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    return SdlOwned<SDL_Window>(sdlWindow);
}
} // namespace

SdlHost::SdlHost(Platform& platform) : platform_(platform), window_(makeWindow()) {
    if (openHost != nullptr) {
        throw HostStartError("a window is already open");
    }
    quitWhenX11WindowVanishes(window_.get());
    presenter_.emplace(window_.get());
    cursor_.emplace();
    SDL_StartTextInput();
    openHost = this;
}

SdlHost::~SdlHost() {
    platform_.music.stop();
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
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    schedule_.invalidate();
}
