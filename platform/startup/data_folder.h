// Which folder holds the title files: the one given on the command line; else the
// current folder when it holds a title file (a build run in a folder of its own); else
// the player's data folder, $XDG_DATA_HOME/vlorp, which is made when missing and given
// a copy of each shipped title file that it lacks, never over a player's own.
#pragma once
#include "platform/startup/environment.h"
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

enum class FolderKind { given, current, player };

struct DataFolder {
    std::filesystem::path path;
    FolderKind kind = FolderKind::player;
};

// The names of the title files, as the game reads them.
using TitleFileNames = std::vector<std::string>;

// Chooses the folder; throws DesktopError when the given folder is no folder or the
// player's data folder cannot be named.
DataFolder chooseDataFolder(const std::optional<std::string>& given,
                            const std::filesystem::path& current, const Environment& environment,
                            const TitleFileNames& titleFiles);

// The first of the candidate folders that holds every shipped title file.
std::optional<std::filesystem::path>
findShippedFolder(const std::vector<std::filesystem::path>& candidates,
                  const TitleFileNames& titleFiles);

// The player's data folder cannot be made; what() names it and says why.
struct DataFolderError : DesktopError {
    using DesktopError::DesktopError;
};

// For the player's data folder: makes it when missing and copies each shipped title
// file it lacks. The other folders are left as they are. Throws DataFolderError when
// the folder cannot be made, DesktopError for a title file.
void prepareDataFolder(const DataFolder& folder,
                       const std::optional<std::filesystem::path>& shipped,
                       const TitleFileNames& titleFiles);

// Puts the shipped title files back into the folder, each replaced as the game replaces
// a title file (through a symbolic link, its target, keeping its mode; in place in a
// folder closed to the player; never a file the player may not write). Throws
// DesktopError.
void resetTitleFiles(const DataFolder& folder, const std::optional<std::filesystem::path>& shipped,
                     const TitleFileNames& titleFiles);

} // namespace desktop
