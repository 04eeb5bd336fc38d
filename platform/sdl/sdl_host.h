// The SDL host of the game: the window, the event pump that feeds the keyboard and the
// mouse, and the presenting of both screens whenever they change. main opens one; the
// host operations of platform/host.h reach it while it is open.
#pragma once
#include "platform/host.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/window/present_schedule.h"
#include <filesystem>
#include <optional>

struct Platform;
namespace desktop {
class SettingsKeeper;
}

// How the window opens and where the window keys keep what they change.
struct HostStart {
    bool fullscreen = false;
    int windowWidth = 0; // 0 x 0: the largest whole multiple of 640 x 480 that fits
    int windowHeight = 0;
    desktop::SettingsKeeper* settings = nullptr; // none: nothing sticks
    std::filesystem::path picturesFolder;        // where F12 saves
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
    // The window keys besides Alt+Enter, and keeping what they change.
    void toggleMute();
    void savePicture();
    void rememberWindow();
    // The window as it opened is what the settings hold, no change; at the end any
    // change not yet written is.
    void adoptWindowSettings();
    void keepSettings();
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
};
