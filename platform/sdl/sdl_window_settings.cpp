// The window's settings through the settings keeper.
#include "platform/sdl/sdl_window_settings.h"
#include "platform/startup/settings_file.h"

// Passes the player's changes on to a keeper this class does not own, which must outlive it
// because the destructor still writes through it. Each change copies the current settings,
// replaces its own fields and hands the copy back with the time, so the other settings stay.
SdlWindowSettings::SdlWindowSettings(desktop::SettingsKeeper* keeper) : keeper_(keeper) {}

SdlWindowSettings::~SdlWindowSettings() {
    if (keeper_ != nullptr) {
        keeper_->writePending();
    }
}

void SdlWindowSettings::rememberFullscreen(bool fullscreen) {
    if (keeper_ == nullptr) {
        return;
    }
    desktop::Settings changed = keeper_->settings();
    changed.fullscreen = fullscreen;
    keeper_->change(changed, host::now());
}

void SdlWindowSettings::rememberWindowSize(int width, int height) {
    if (keeper_ == nullptr) {
        return;
    }
    desktop::Settings changed = keeper_->settings();
    changed.windowWidth = width;
    changed.windowHeight = height;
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

host::Nanoseconds SdlWindowSettings::nextWrite() const {
    // Without a keeper no write can fall due, so the answer is the same as when nothing waits.
    return keeper_ != nullptr ? keeper_->writeDueAt() : desktop::SettingsKeeper::never;
}
