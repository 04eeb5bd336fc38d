// What of the window and the sound sticks for the next start: full screen, the window's
// size and the sound, kept in the settings through the settings keeper.
#pragma once
#include "platform/host.h"
#include <SDL.h>

namespace desktop {
class SettingsKeeper;
}

class SdlWindowSettings {
public:
    // Without a keeper nothing sticks. The window as it opened is what the settings hold,
    // no change.
    SdlWindowSettings(desktop::SettingsKeeper* keeper, SDL_Window* window);
    // Writes a change not yet written.
    ~SdlWindowSettings();
    SdlWindowSettings(const SdlWindowSettings&) = delete;
    SdlWindowSettings& operator=(const SdlWindowSettings&) = delete;

    // After a switch of full screen or a new size: full screen, and the size of a window
    // that is neither maximised nor minimised.
    void rememberWindow();
    void rememberMute(bool muted);
    // Writes a change that has waited long enough.
    void writeIfDue(host::Nanoseconds now);

private:
    desktop::SettingsKeeper* keeper_;
    SDL_Window* window_;
};
