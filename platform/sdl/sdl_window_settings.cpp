// The window's settings through the settings keeper.
#include "platform/sdl/sdl_window_settings.h"
#include "platform/sdl/sdl_window.h"
#include "platform/startup/settings_file.h"

SdlWindowSettings::SdlWindowSettings(desktop::SettingsKeeper* keeper, SDL_Window* window)
    : keeper_(keeper), window_(window) {
    if (keeper_ == nullptr) {
        return;
    }
    desktop::Settings opened = keeper_->settings();
    opened.fullscreen = isFullscreen(window_);
    if (!opened.fullscreen && opened.windowWidth == 0) {
        SDL_GetWindowSize(window_, &opened.windowWidth, &opened.windowHeight);
    }
    keeper_->adopt(opened);
}

SdlWindowSettings::~SdlWindowSettings() {
    if (keeper_ != nullptr) {
        keeper_->writePending();
    }
}

void SdlWindowSettings::rememberWindow() {
    if (keeper_ == nullptr) {
        return;
    }
    desktop::Settings changed = keeper_->settings();
    const Uint32 flags = SDL_GetWindowFlags(window_);
    changed.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!changed.fullscreen && (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0) {
        SDL_GetWindowSize(window_, &changed.windowWidth, &changed.windowHeight);
    }
    keeper_->change(changed, host::now());
}

void SdlWindowSettings::rememberMute(bool muted) {
    if (keeper_ == nullptr) {
        return;
    }
    desktop::Settings changed = keeper_->settings();
    changed.mute = muted;
    keeper_->change(changed, host::now());
}

void SdlWindowSettings::writeIfDue(host::Nanoseconds now) {
    if (keeper_ != nullptr) {
        keeper_->writeIfDue(now);
    }
}
