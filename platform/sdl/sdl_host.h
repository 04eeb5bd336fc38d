// The SDL host of the game: the window, the event pump that feeds the keyboard and the
// mouse, and the presenting of both screens whenever they change. main opens one; the
// host operations of platform/host.h reach it while it is open.
#pragma once
#include "platform/host.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/window/present_schedule.h"
#include "platform/window/window_fit.h"
#include <filesystem>
#include <optional>
#include <string>

struct Platform;
namespace desktop {
class SettingsKeeper;
}

// How the window opens and where the window keys keep what they change.
struct HostStart {
    bool fullscreen = false;
    int windowWidth = 0; // 0 x 0: the largest whole multiple of 640 x 480 that fits
    int windowHeight = 0;
    int askedScale = 0; // the size comes from --scale: said when it does not fit
    desktop::SettingsKeeper* settings = nullptr; // none: nothing sticks
    std::filesystem::path picturesFolder;        // where F12 saves
    std::string picturesFolderShown;             // that folder as the title names it
};

class SdlHost {
public:
    // Opens the window; throws HostStartError when there is no display.
    explicit SdlHost(Platform& platform, const HostStart& start = {});
    // Stops the music, writes a settings change not yet written, closes the window.
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The open host, or nullptr.
    static SdlHost* open();

    void waitUntil(host::Nanoseconds deadline);
    void waitForInput();
    void poll();
    void drawn();
    bool pointerAvailable() const;
    void beep();

private:
    // Hands every pending event to the services, then drains the music by the clock,
    // keeps the cursor and presents if a frame is due.
    void pump();
    void afterEvents();
    // Waits for one event at most this many milliseconds, and handles it.
    void waitForEvent(int milliseconds);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void toggleFullscreen();
    // The window keys besides Alt+Enter, and keeping what the player changes with them:
    // full screen by Alt+Enter, the window's size by resizing it, the sound by Ctrl+M.
    void toggleMute();
    void savePicture();
    void rememberFullscreen();
    void rememberWindowSize();
    // At the end, any change not yet written.
    void keepSettings();
    // Shows a message in the window's title for a moment, and puts the title back after.
    void showInTitle(const std::string& message);
    void restoreTitleIfDue(host::Nanoseconds now);
    // Reads the window's real size after anything that may have changed it.
    void measureWindow();
    // Once the window manager's frame is known, soon after the window opens: moves the
    // window, or makes it smaller, so that the frame too lies inside the usable area.
    void fitFrame();
    // While the window is minimised or hidden: waits, with the clock and the sound
    // standing still, until it comes back.
    void standStillWhileHidden();
    void presentIfDue(host::Nanoseconds now);
    window::ScreenState screenState() const;
    window::PictureRect pictureInWindow() const;

    Platform& platform_;
    SdlLibrary library_;
    SdlOwned<SDL_Window> window_;
    std::optional<SdlPresenter> presenter_;
    std::optional<SdlCursor> cursor_;
    window::PresentSchedule schedule_;
    desktop::SettingsKeeper* settings_ = nullptr;
    std::filesystem::path picturesFolder_;
    std::string picturesFolderShown_;
    int windowWidth_ = 0; // the window's real size: the X server's, else SDL's
    int windowHeight_ = 0;
    bool realSizeKnown_ = false; // from the X server, in pixels
    int windowedWidth_ = 0;      // its size as a window, last opened at or resized to
    int windowedHeight_ = 0;
    window::ScreenArea usable_; // the usable area of the display it opened on
    bool frameFitted_ = false;
    host::Nanoseconds openedAt_ = 0;
    host::Nanoseconds titleBackAt_ = 0; // 0: the title is the game's name
};
