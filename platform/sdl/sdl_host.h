// The SDL host of the game, what main opens: SDL itself and the waking of its waits by a
// quit signal, the window with its presenter and cursor, the window's settings, the host
// core, and the audio device. The backend operations of sdl_backend.cpp reach it while
// it is open; it carries out the window's own keys (full screen, the sound, a picture)
// and keeps what the player changes.
#pragma once
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/sdl_signal_wake.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_window_settings.h"
#include "platform/window/host_core/host_core.h"
#include "platform/window/host_keys.h"
#include <filesystem>
#include <optional>
#include <string>

struct Platform;

class SdlHost {
public:
    // Opens the window and the audio device (without a device the tunes drain by the
    // clock); throws HostStartError when there is no display.
    explicit SdlHost(Platform& platform, const HostStart& start = {});
    // Closes the audio device first, so the sound stops at once (or leaves it, when it
    // does not close at once); stops the music, writes a settings change not yet written,
    // and closes the window (unless it is gone already).
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The open host, or nullptr.
    static SdlHost* open();

    HostCore& core() { return core_; }
    SdlCursor& cursor() { return *cursor_; }
    SdlAudio& audio() { return audio_; }
    SdlWindow& window() { return window_; }
    window::PictureRect picture() const { return window_.picture(); }
    // The display connection the waits watch, or -1 where SDL's own wait stands in.
    int displayConnection() const { return displayConnection_; }

    // Presents a frame in the part of the window that really shows.
    window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame);
    // Full screen on and off, the sound off and on, or the picture saved.
    void act(hostKeys::Action action);
    // After any event of the window, before the host core hears it: its real size, its
    // fit, and a new size the player gave it.
    void windowChanged(const SDL_WindowEvent& event);
    // At each pump: the title back once a message has shown long enough, and a settings
    // change that has waited long enough written.
    void tend(host::Nanoseconds now);
    // When tend has something to do next (never: nothing waits).
    host::Nanoseconds nextTending() const;

private:
    void toggleFullscreen();
    void toggleMute();
    void savePicture();

    Platform& platform_;
    SdlLibrary library_;
    SdlSignalWake signalWake_;
    SdlWindow window_;
    std::optional<SdlPresenter> presenter_;
    std::optional<SdlCursor> cursor_;
    SdlWindowSettings settings_;
    std::filesystem::path picturesFolder_;
    std::string picturesFolderShown_;
    int displayConnection_ = -1;
    HostCore core_;
    SdlAudio audio_;
};

// The program's end once the host has closed: returns the status, or ends the program
// with it at once, without the libraries' own ends, when the audio was left stuck in the
// sound server.
int endOfProgram(int status);
