// The program's start before any window: the command line read, --help, --version and
// --reset-titles answered, the title files' folder chosen and prepared, what killed
// writes of earlier runs left beside the title files and the settings removed, the
// settings read. main then makes the folder the current one, where the game finds its
// files. A bad command line ends here with status 2; a data folder that cannot be made,
// or help that cannot be written, with status 1.
#pragma once
#include "platform/startup/start_plan.h"
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

inline constexpr int exitDone = 0;
inline constexpr int exitCannotStart = 1;
inline constexpr int exitBadCommandLine = 2;

// What main knows about the program and its process.
struct ProgramFacts {
    std::vector<std::string> arguments; // after the program's name
    std::string build;                  // for --version
    Environment environment;
    std::filesystem::path current;                        // the working folder at start
    std::vector<std::filesystem::path> shippedCandidates; // where shipped title files may be
    TitleFileNames titleFiles;
};

struct ProgramStart {
    StartPlan plan;
    std::filesystem::path picturesFolder;
    std::string picturesFolderShown; // as the window's title names it
    // A recording to make, or one to replay (and with check, only to check), named from
    // the folder the program started in.
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> replayFile;
    bool check = false;
};

// Returns the exit status when the program ends before the game (help, version, the
// titles reset, a bad command line or folder), or the start of the game. Writes what it
// has to say to out and err.
std::optional<int> startProgram(const ProgramFacts& facts, std::ostream& out, std::ostream& err,
                                ProgramStart& start);

} // namespace desktop
