// The program's command line, read the GNU way: long options with "--name" or
// "--name=value", their short forms, "--" to end the options. Of an option given more
// than once the last counts, and only its value is checked. main reads it before
// anything opens; a bad command line never starts the game.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

// What the program is asked to do.
enum class Action { play, showHelp, showVersion, resetTitles };

// The options given; an option not given stays empty, so the settings file decides.
// They count for this run only.
struct CommandLine {
    Action action = Action::play;
    std::optional<bool> fullscreen;
    std::optional<int> windowScale; // the window is this many times 640 x 480
    std::optional<std::string> dataDir;
    std::optional<bool> mute;
    // A recording of the run to write, or one to replay (and with check, only to check).
    std::optional<std::string> recordFile;
    std::optional<std::string> replayFile;
    bool check = false;
};

inline constexpr int smallestWindowScale = 1;
inline constexpr int largestWindowScale = 10;

// A command line that cannot be followed; what() is the one line that says why, with
// any argument in it shown escaped.
struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name; throws CommandLineError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text of --help, and of a bad command line on standard error.
std::string usageText();
// The text of --version: "VLORP 1.6" and the build on a second line.
std::string versionText(const std::string& build);

} // namespace desktop
