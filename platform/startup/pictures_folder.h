// Where F12 saves its pictures: the player's pictures folder as the XDG user folders
// name it (XDG_PICTURES_DIR in user-dirs.dirs), or the data folder when none is named
// or the named one does not exist.
#pragma once
#include "platform/startup/environment.h"
#include <filesystem>
#include <optional>
#include <string_view>

namespace desktop {

// The pictures folder named by the text of a user-dirs.dirs file, with $HOME expanded;
// none when it names none or only the home folder itself (which means "not set").
std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirs,
                                                      const std::string& home);

// The folder for the pictures of this environment.
std::filesystem::path picturesFolder(const Environment& environment,
                                     const std::filesystem::path& dataFolder);

} // namespace desktop
