// What the player changes of the window and the sound sticks for the next start: full
// screen, the window's size and the sound, kept in the settings through the settings
// keeper. The window as it opened, and what the command line asked for, is no change.
#pragma once
#include "platform/host.h"

namespace desktop {
class SettingsKeeper;
}

class SdlWindowSettings {
public:
    // Without a keeper nothing sticks.
    explicit SdlWindowSettings(desktop::SettingsKeeper* keeper);
    // Writes a change not yet written.
    ~SdlWindowSettings();
    SdlWindowSettings(const SdlWindowSettings&) = delete;
    SdlWindowSettings& operator=(const SdlWindowSettings&) = delete;

    // After the player switched full screen with Alt+Enter.
    void rememberFullscreen(bool fullscreen);
    // After the player resized the window.
    void rememberWindowSize(int width, int height);
    // After the player turned the sound off or on with Ctrl+M.
    void rememberMute(bool muted);
    // Writes a change that has waited long enough.
    void writeIfDue(host::Nanoseconds now);
    // When a change waiting to be written will have waited long enough; never when none waits.
    host::Nanoseconds nextWrite() const;

private:
    desktop::SettingsKeeper* keeper_;
};
