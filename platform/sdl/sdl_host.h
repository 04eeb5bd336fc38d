// The SDL host of the game, what main opens: SDL itself and the waking of its waits by a
// quit signal, the window with its presenter and cursor, the window's settings, the host
// core, and the audio device. The backend operations of sdl_backend.cpp reach it while
// it is open; it carries out the window's own keys (full screen, the sound, a picture).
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
    SdlPresenter& presenter() { return *presenter_; }
    SdlCursor& cursor() { return *cursor_; }
    SdlAudio& audio() { return audio_; }
    SdlWindowSettings& settings() { return settings_; }
    window::PictureRect picture() const { return pictureInWindow(window_.get()); }

    // Full screen on and off, the sound off and on, or the picture saved.
    void act(hostKeys::Action action);

private:
    void toggleMute();
    void savePicture();

    Platform& platform_;
    SdlLibrary library_;
    SdlSignalWake signalWake_;
    SdlOwned<SDL_Window> window_;
    std::optional<SdlPresenter> presenter_;
    std::optional<SdlCursor> cursor_;
    SdlWindowSettings settings_;
    std::filesystem::path picturesFolder_;
    HostCore core_;
    SdlAudio audio_;
};

// The program's end once the host has closed: returns the status, or ends the program
// with it at once, without the libraries' own ends, when the audio was left stuck in the
// sound server.
int endOfProgram(int status);
