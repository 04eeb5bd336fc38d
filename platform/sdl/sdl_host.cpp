// Opening and closing the SDL host, the window's own keys, and keeping what the player
// changes.
#include "platform/sdl/sdl_host.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_wait.h"
#include "platform/startup/environment.h"
#include "platform/startup/png_file.h"
#include "platform/startup/shown_frame.h"
#include "platform/window/present_schedule.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Joins the window, the drawing, the settings and the sound in one object, registered here while
// it is open so that code without a reference can find it. What the player changes takes effect at
// once and is handed to the settings, which write it later from tend; nextTending tells the caller
// how long it may sleep before tend is due.
SdlHost* openHost = nullptr;
} // namespace

SdlHost::SdlHost(Platform& platform, const HostStart& start)
    : platform_(platform), window_(start), settings_(start.settings),
      picturesFolder_(start.picturesFolder), picturesFolderShown_(start.picturesFolderShown),
      core_(platform), audio_(platform.music.sound()) {
    // A throw here skips the destructor's body, so the host already open stays registered.
    if (openHost != nullptr) {
        throw HostStartError("a window is already open");
    }
    quitWhenX11WindowVanishes(window_.get());
    displayConnection_ = sdlWait::displayConnection(window_.get());
    presenter_.emplace(window_.get());
    cursor_.emplace();
    SDL_StartTextInput();
    audio_.setMuted(start.muted);
    // Set last, so open() never gives a host whose presenter or cursor is still to be made.
    openHost = this;
}

SdlHost::~SdlHost() {
    // Cleared before the members go, in the reverse of their declared order.
    openHost = nullptr;
    if (x11WindowGone()) {
        // SDL would wait for ever for the gone window to be hidden; what is left of it
        // goes with the program.
        presenter_.reset();
        cursor_.reset();
        static_cast<void>(window_.release());
    }
}

int endOfProgram(int status) {
    // Asked of the class, not of an object, since the host has closed by now.
    if (SdlAudio::abandoned()) {
        std::_Exit(status); // without the libraries' own ends, which would wait for the audio
    }
    return status;
}

SdlHost* SdlHost::open() {
    return openHost;
}

window::PresentedFrame SdlHost::present(const Platform& platform, bool blinkVisible,
                                        bool wholeFrame) {
    // Asked at each frame; the presenter takes a size of 0 as the surface's full size.
    const WindowSize shown = window_.shownSize();
    return presenter_->present(platform, blinkVisible, wholeFrame, shown.width, shown.height);
}

void SdlHost::act(hostKeys::Action action) {
    switch (action) {
    case hostKeys::Action::fullscreen:
        toggleFullscreen();
        break;
    case hostKeys::Action::mute:
        toggleMute();
        break;
    case hostKeys::Action::picture:
        savePicture();
        break;
    default:
        break;
    }
}

void SdlHost::windowChanged(const SDL_WindowEvent& event) {
    window_.heardEvent();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Empty when the new size is not to be remembered as the player's.
        if (const std::optional<WindowSize> size = window_.resizedByPlayer()) {
            settings_.rememberWindowSize(size->width, size->height);
        }
    }
}

void SdlHost::tend(host::Nanoseconds now) {
    window_.restoreTitleIfDue(now);
    settings_.writeIfDue(now);
}

host::Nanoseconds SdlHost::nextTending() const {
    const host::Nanoseconds titleBack = window_.titleBackAt();
    // A time of 0 means that no message is waiting; left as 0 it would win the minimum and ask for
    // tending at once.
    return std::min(titleBack != 0 ? titleBack : window::PresentSchedule::never,
                    settings_.nextWrite());
}

void SdlHost::toggleFullscreen() {
    // The setting changes only when the switch succeeded, and is read back from the window.
    if (window_.toggleFullscreen()) {
        settings_.rememberFullscreen(window_.fullscreen());
    }
}

void SdlHost::toggleMute() {
    audio_.setMuted(!audio_.muted());
    settings_.rememberMute(audio_.muted());
}

void SdlHost::savePicture() {
    // Drawn from the game's state with the blink phase of this moment, not read back from the
    // window.
    const desktop::Frame frame =
        desktop::shownFrame(platform_, window::PresentSchedule::blinkVisible(host::now()));
    try {
        const std::filesystem::path saved = desktop::saveNumberedPicture(picturesFolder_, frame);
        std::printf("vlorp: saved the picture %s\n", saved.c_str());
        // Flushed so the line appears at once even when the output is a pipe or a file.
        std::fflush(stdout);
        window_.showInTitle("saved " + saved.filename().string() + " in " + picturesFolderShown_);
    } catch (const desktop::DesktopError& error) {
        std::fprintf(stderr, "vlorp: cannot save the picture: %s\n", error.what());
        window_.showInTitle(std::string("cannot save the picture: ") + error.what());
    }
}
