// The settings that stick between runs: full screen or window, the window's size and
// whether the sound is off, kept in $XDG_CONFIG_HOME/vlorp/settings as a few lines of
// text that a player may edit by hand. What can be read is read, a setting missing or
// not understood takes its default, and the file is rewritten only when the player
// changes a setting in the game; a file from a newer version is left as it is. It
// never stops the game.
#pragma once
#include "platform/startup/environment.h"
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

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

// What the text of a settings file gives: blanks are spaces, tabs and the CR of CR LF
// line ends; blank lines and lines starting with "#" are comments; of a setting given
// more than once the last counts.
struct SettingsText {
    Settings settings;             // the defaults for what the text lacks
    std::vector<int> skipped;      // the lines not understood, from 1
    int version = settingsVersion; // the version the text gives, 1 when it gives none
};
SettingsText parseSettings(std::string_view text);

// What reading the file gave: the settings (the defaults when the file is missing, from
// a newer version or unusable) and the warning to print once, or none.
struct SettingsRead {
    Settings settings;
    std::string warning;
    bool leaveAlone = false; // from a newer version: the run's changes are not kept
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

    // The settings as the file holds them, or will once a change is written: the
    // file's own, with the player's changes of this run over them. An option of the
    // command line is never among them.
    const Settings& settings() const { return settings_; }
    // A change the player made; the same settings again are no change.
    void change(const Settings& settings, Nanoseconds now);
    static constexpr Nanoseconds never = INT64_MAX;

    // Writes the file when a change has rested long enough.
    void writeIfDue(Nanoseconds now);
    // When the change not yet written will have rested long enough; never without one.
    Nanoseconds writeDueAt() const { return pending_ ? changedAt_ + restBeforeWriting : never; }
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
