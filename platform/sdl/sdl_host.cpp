// Opening and closing the SDL host, and the window's own keys.
#include "platform/sdl/sdl_host.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/startup/environment.h"
#include "platform/startup/png_file.h"
#include "platform/startup/shown_frame.h"
#include "platform/window/present_schedule.h"
#include <cstdio>
#include <cstdlib>

namespace {
SdlHost* openHost = nullptr;
} // namespace

SdlHost::SdlHost(Platform& platform, const HostStart& start)
    : platform_(platform), window_(openWindow(start)), settings_(start.settings, window_.get()),
      picturesFolder_(start.picturesFolder), core_(platform), audio_(platform.music.sound()) {
    if (openHost != nullptr) {
        throw HostStartError("a window is already open");
    }
    quitWhenX11WindowVanishes(window_.get());
    presenter_.emplace(window_.get());
    cursor_.emplace();
    SDL_StartTextInput();
    audio_.setMuted(start.muted);
    openHost = this;
}

SdlHost::~SdlHost() {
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
    if (SdlAudio::abandoned()) {
        std::_Exit(status); // without the libraries' own ends, which would wait for the audio
    }
    return status;
}

SdlHost* SdlHost::open() {
    return openHost;
}

void SdlHost::act(hostKeys::Action action) {
    switch (action) {
    case hostKeys::Action::fullscreen:
        toggleFullscreen(window_.get());
        settings_.rememberWindow();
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

void SdlHost::toggleMute() {
    audio_.setMuted(!audio_.muted());
    settings_.rememberMute(audio_.muted());
}

void SdlHost::savePicture() {
    const desktop::Frame frame =
        desktop::shownFrame(platform_, window::PresentSchedule::blinkVisible(host::now()));
    try {
        const std::filesystem::path saved = desktop::saveNumberedPicture(picturesFolder_, frame);
        std::printf("vlorp: saved the picture %s\n", saved.c_str());
        std::fflush(stdout);
    } catch (const desktop::DesktopError& error) {
        std::fprintf(stderr, "vlorp: cannot save the picture: %s\n", error.what());
    }
}
