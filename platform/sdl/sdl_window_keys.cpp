// The window's own keys and states besides Alt+Enter: Ctrl+M turns the sound off and
// on, F12 saves the shown picture and says so in the title, what the player changes of
// full screen, the window's size and the sound is kept in the settings, and a
// minimised or hidden window stands the game still.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_standstill.h"
#include "platform/startup/png_file.h"
#include "platform/startup/settings_file.h"
#include "platform/startup/shown_frame.h"
#include <cstdio>

namespace {
// A window that stands still still looks for a quit this often.
constexpr int standstillWakeMilliseconds = 25;

bool comesBack(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return true;
    default:
        return false;
    }
}
} // namespace

void SdlHost::toggleMute() {
    SdlAudio* audio = SdlAudio::current();
    if (audio == nullptr) {
        return;
    }
    audio->setMuted(!audio->muted());
    if (settings_ != nullptr) {
        desktop::Settings changed = settings_->settings();
        changed.mute = audio->muted();
        settings_->change(changed, host::now());
    }
}

void SdlHost::savePicture() {
    const desktop::Frame frame =
        desktop::shownFrame(platform_, window::PresentSchedule::blinkVisible(host::now()));
    try {
        const std::filesystem::path saved = desktop::saveNumberedPicture(picturesFolder_, frame);
        std::printf("vlorp: saved the picture %s\n", saved.c_str());
        std::fflush(stdout);
        showInTitle("saved " + saved.filename().string() + " in " + picturesFolderShown_);
    } catch (const desktop::DesktopError& error) {
        std::fprintf(stderr, "vlorp: cannot save the picture: %s\n", error.what());
        showInTitle(std::string("cannot save the picture: ") + error.what());
    }
}

void SdlHost::rememberFullscreen() {
    if (settings_ == nullptr) {
        return;
    }
    desktop::Settings changed = settings_->settings();
    changed.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    settings_->change(changed, host::now());
}

void SdlHost::rememberWindowSize() {
    constexpr Uint32 notItsOwnSize =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if ((SDL_GetWindowFlags(window_.get()) & notItsOwnSize) != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    // On its way into or out of full screen the window is not yet at the size SDL
    // gives it; only a size the X server agrees with is the window's own.
    if (realSizeKnown_ && (width != windowWidth_ || height != windowHeight_)) {
        return;
    }
    // The size it opened at, or came back to from full screen, is no change.
    if (width == windowedWidth_ && height == windowedHeight_) {
        return;
    }
    windowedWidth_ = width;
    windowedHeight_ = height;
    if (settings_ != nullptr) {
        desktop::Settings changed = settings_->settings();
        changed.windowWidth = width;
        changed.windowHeight = height;
        settings_->change(changed, host::now());
    }
}

void SdlHost::keepSettings() {
    if (settings_ != nullptr) {
        settings_->writePending();
    }
}

void SdlHost::standStillWhileHidden() {
    const host::Nanoseconds began = standstill::wallNow();
    platform_.mouse.device.buttons = 0; // no button stays held while away
    SdlAudio* audio = SdlAudio::current();
    if (audio != nullptr) {
        audio->setPaused(true);
    }
    struct Resume {
        SdlAudio* audio;
        host::Nanoseconds began;
        ~Resume() {
            standstill::add(standstill::wallNow() - began);
            if (audio != nullptr) {
                audio->setPaused(false);
            }
        }
    } resume{audio, began};
    for (;;) {
        if (quitPending()) {
            throw QuitRequest{};
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, standstillWakeMilliseconds) == 0) {
            continue;
        }
        if (event.type == SDL_QUIT) {
            requestQuit();
            throw QuitRequest{};
        }
        if (comesBack(event)) {
            return;
        }
        // Anything else (keys typed into a hidden window, a pointer passing over it) is
        // not for the game; the whole frame is shown again when the window comes back.
    }
}
