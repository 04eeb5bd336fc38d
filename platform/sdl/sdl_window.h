// The game's window: opened at the largest whole multiple of 640 x 480 that fits the
// desktop (or as the settings remember it, in full screen or at its size), switched in
// and out of full screen, and where the picture stands in it.
#pragma once
#include "platform/sdl/sdl_resources.h"
#include "platform/window/letterbox.h"
#include <filesystem>

namespace desktop {
class SettingsKeeper;
}

// How the window opens, and where the window keys keep what they change.
struct HostStart {
    bool fullscreen = false;
    int windowWidth = 0; // 0 x 0: the largest whole multiple of 640 x 480 that fits
    int windowHeight = 0;
    bool muted = false;                          // the sound starts off
    desktop::SettingsKeeper* settings = nullptr; // none: nothing sticks
    std::filesystem::path picturesFolder;        // where F12 saves
};

// Opens the window; throws HostStartError when SDL cannot.
SdlOwned<SDL_Window> openWindow(const HostStart& start);
// Switches full screen on or off; a switch that fails leaves the window as it was.
void toggleFullscreen(SDL_Window* window);
bool isFullscreen(SDL_Window* window);
// Where the picture stands in the window, in window points.
window::PictureRect pictureInWindow(SDL_Window* window);
// Whether the video driver has a pointer.
bool videoHasPointer();
