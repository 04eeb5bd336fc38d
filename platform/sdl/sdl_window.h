// The game's window: opened inside the usable area of its display at the largest whole
// multiple of 640 x 480 that fits (or as the settings remember it, in full screen or at
// its size, made to fit), fitted to its frame while it opens, switched in and out of full
// screen, its real size, where the picture stands in it, and a message in its title.
#pragma once
#include "platform/host.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/window/letterbox.h"
#include "platform/window/window_fit.h"
#include <filesystem>
#include <optional>
#include <string>

namespace desktop {
class SettingsKeeper;
}

// How the window opens, and where the window keys keep what they change.
struct HostStart {
    bool fullscreen = false;
    int windowWidth = 0; // 0 x 0: the largest whole multiple of 640 x 480 that fits
    int windowHeight = 0;
    int askedScale = 0; // the size comes from --scale: said when it does not fit
    bool muted = false; // the sound starts off
    desktop::SettingsKeeper* settings = nullptr; // none: nothing sticks
    std::filesystem::path picturesFolder;        // where F12 saves
    std::string picturesFolderShown;             // that folder as the title names it
};

// A window's size, in window points.
struct WindowSize {
    int width = 0;
    int height = 0;
};

class SdlWindow {
public:
    // Opens the window; throws HostStartError when SDL cannot. Where full screen cannot
    // be had, the window opens as a window; a window scale asked for that does not fit
    // is said in one line on standard error.
    explicit SdlWindow(const HostStart& start);

    SDL_Window* get() const { return window_.get(); }
    // Lets go of a window that is gone already, so it is never closed again.
    SDL_Window* release() { return window_.release(); }
    bool fullscreen() const;

    // Switches full screen on or off; true when it did. Without a window manager to
    // carry it out, full screen is not asked for: the title says so and the window stays
    // as it is. A switch that fails leaves the window as it was too.
    bool toggleFullscreen();
    // After any event of the window: reads its real size, and soon after it opens, once
    // the window manager's frame is known, moves the window or makes it smaller so that
    // the frame too lies inside the usable area.
    void heardEvent();
    // After its size changed: the new size when it is the window's own and a change,
    // none when the window is in full screen, maximised, minimised, on its way into or out
    // of full screen, or back at the size it opened at or last had as a window.
    std::optional<WindowSize> resizedByPlayer();

    // Where the picture stands in the window as it really is, in window points.
    window::PictureRect picture() const;
    // The part of the window's surface a frame fills: the real size where the X server
    // tells it, else 0 x 0 for the whole surface.
    WindowSize shownSize() const;

    // Shows a message in the title for a moment; the title comes back when due.
    void showInTitle(const std::string& message);
    void restoreTitleIfDue(host::Nanoseconds now);
    // When the title comes back; 0 while it is the game's name.
    host::Nanoseconds titleBackAt() const { return titleBackAt_; }

private:
    // Reads the window's real size after anything that may have changed it.
    void measure();
    void fitFrame();

    SdlOwned<SDL_Window> window_;
    window::ScreenArea usable_;  // the usable area of the display it opened on
    WindowSize real_;            // the window's real size: the X server's, else SDL's
    bool realSizeKnown_ = false; // from the X server, in pixels
    WindowSize windowed_;        // its size as a window, last opened at or resized to
    bool frameFitted_ = false;
    host::Nanoseconds openedAt_ = 0;
    host::Nanoseconds titleBackAt_ = 0; // 0: the title is the game's name
};

// Whether the video driver has a pointer.
bool videoHasPointer();
