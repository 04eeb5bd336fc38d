// The SDL host of the game: the window, the event pump that feeds the keyboard and the
// mouse, and the presenting of both screens whenever they change. main opens one; the
// host operations of platform/host.h reach it while it is open.
#pragma once
#include "platform/host.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/window/present_schedule.h"
#include <optional>

struct Platform;

class SdlHost {
public:
    // Opens the window; throws HostStartError when there is no display.
    explicit SdlHost(Platform& platform);
    // Stops the music and closes the window.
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
    void presentIfDue(host::Nanoseconds now);
    window::ScreenState screenState() const;
    window::PictureRect pictureInWindow() const;

    Platform& platform_;
    SdlLibrary library_;
    SdlOwned<SDL_Window> window_;
    std::optional<SdlPresenter> presenter_;
    std::optional<SdlCursor> cursor_;
    window::PresentSchedule schedule_;
};
