// How this run starts, from the command line, the settings file and the environment:
// the title files' folder, the settings the window opens with, where settings and
// pictures go. An option given on the command line wins over the settings file for
// this run only: the file keeps what the player chose in the game.
#pragma once
#include "platform/startup/command_line.h"
#include "platform/startup/data_folder.h"
#include "platform/startup/settings_file.h"
#include <filesystem>
#include <string>

namespace desktop {

struct StartPlan {
    DataFolder dataFolder;
    std::filesystem::path settingsFile; // empty: this run's changes are not kept
    Settings stored;     // what the settings file holds, the defaults for what it lacks
    Settings settings;   // what the window opens with: the stored ones, the options over them
    int askedScale = 0;  // the window scale given on the command line, 0 when none
    std::string warning; // about the settings file, empty when none
};

// The settings the window opens with: the file's, then the command line's over them.
// A window scale asks for a window of that size, and for no full screen unless
// --fullscreen is given too.
Settings settingsForStart(const Settings& fromFile, const CommandLine& line);

// Chooses the folder and reads the settings file; throws DesktopError when the folder
// given cannot be used or none can be named.
StartPlan planStart(const CommandLine& line, const Environment& environment,
                    const std::filesystem::path& current, const TitleFileNames& titleFiles);

} // namespace desktop
