// Owning pointers for SDL's objects, and the SDL library itself as an object whose
// lifetime is the host's: everything is released on every way out.
#pragma once
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/x11_errors.h"
#include <SDL.h>
#include <memory>
#include <stdexcept>
#include <string>

// The window could not be opened: no display, or SDL failed to start.
struct HostStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
using SdlOwned = std::unique_ptr<T, SdlDeleter>;

// SDL's video and events, started for as long as this object lives. Without a display
// SDL falls back to its offscreen or dummy driver, which shows nothing: that counts as
// no display, unless the player asked for that driver.
class SdlLibrary {
public:
    SdlLibrary() {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // a present must never stall the pacing
        tolerateVanishedX11Windows();            // before SDL keeps the handler it finds
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw HostStartError(SDL_GetError());
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                     SDL_strcmp(driver, "dummy") == 0);
        if (invisible && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
            SDL_Quit();
            throw HostStartError("no display found");
        }
    }
    // SDL is closed unless that would wait for ever: for the game's window gone from
    // outside, or for the audio left stuck in the sound server. The program's end then
    // releases what is left.
    ~SdlLibrary() {
        if (!x11WindowGone() && !SdlAudio::abandoned()) {
            SDL_Quit();
        }
    }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};
