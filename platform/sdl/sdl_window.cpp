// Opening the window, full screen, and the picture's place in it.
#include "platform/sdl/sdl_window.h"

namespace {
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
} // namespace

SdlOwned<SDL_Window> openWindow(const HostStart& start) {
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

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void toggleFullscreen(SDL_Window* window) {
    SDL_SetWindowFullscreen(window, isFullscreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

window::PictureRect pictureInWindow(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return window::fitPicture(width, height);
}

bool videoHasPointer() {
    // SDL 2 cannot list pointing devices; a desktop video driver always has a pointer,
    // the dummy and offscreen ones never do.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
           SDL_strcmp(driver, "offscreen") != 0;
}
