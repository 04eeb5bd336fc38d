// The settings that stick between runs: full screen or window, the window's size and
// whether the sound is off, kept in $XDG_CONFIG_HOME/vlorp/settings as a few lines of
// text. A file that cannot be used is ignored with one warning and rewritten on the
// next change; it never stops the game.
#pragma once
#include "platform/startup/environment.h"
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace desktop {

struct Settings {
    bool fullscreen = false;
    int windowWidth = 0; // 0 x 0: the window opens at its default size
    int windowHeight = 0;
    bool mute = false;

    bool operator==(const Settings&) const = default;
};

inline constexpr int settingsVersion = 1;
inline constexpr int smallestWindowSide = 160;
inline constexpr int largestWindowSide = 16384;
inline constexpr std::size_t settingsFileLimit = 4096;

// The settings file of this environment.
std::filesystem::path settingsFile(const Environment& environment);

// The file's text for the settings.
std::string formatSettings(const Settings& settings);
// Reads the text; throws DesktopError saying what is wrong (damaged, cut short, from a
// newer version).
Settings parseSettings(std::string_view text);

// What reading the file gave: the settings (the defaults when the file is missing or
// unusable) and, for an unusable one, the warning to print once.
struct SettingsRead {
    Settings settings;
    std::string warning;
};
SettingsRead readSettings(const std::filesystem::path& file);

// Writes the file as the file service replaces one (atomically; through a symbolic link,
// the file it ends at), making its folder when missing; throws DesktopError.
void writeSettings(const std::filesystem::path& file, const Settings& settings);

// Keeps the settings of a run: the host reports each change, and the file is written
// once the changes have rested a moment (a window being resized changes many times)
// and at the end. A failed write warns once and the game goes on.
class SettingsKeeper {
public:
    using Nanoseconds = std::int64_t;
    static constexpr Nanoseconds restBeforeWriting = 500'000'000;

    // An empty file name keeps nothing.
    SettingsKeeper(std::filesystem::path file, const Settings& settings, std::ostream& warnings);

    const Settings& settings() const { return settings_; }
    // The settings as the window opened with them: no change to write.
    void adopt(const Settings& settings);
    // A change the player made; the same settings again are no change.
    void change(const Settings& settings, Nanoseconds now);
    // Writes the file when a change has rested long enough.
    void writeIfDue(Nanoseconds now);
    // Writes the file when a change is not yet written.
    void writePending();

private:
    void write();

    std::filesystem::path file_;
    Settings settings_;
    std::ostream& warnings_;
    bool pending_ = false;
    bool warned_ = false;
    Nanoseconds changedAt_ = 0;
};

} // namespace desktop
