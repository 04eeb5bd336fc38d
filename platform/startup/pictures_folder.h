// Where F12 saves its pictures, by the usual rule of the desktop: $XDG_PICTURES_DIR,
// else the pictures folder that user-dirs.dirs names, else ~/Pictures when it exists,
// else the home folder. A named folder that does not exist is passed over.
#pragma once
#include "platform/startup/environment.h"
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The pictures folder named by the text of a user-dirs.dirs file, with $HOME expanded;
// none when it names none or only the home folder itself (which means "not set").
std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirs,
                                                      const std::string& home);

// The folder for the pictures of this environment; `withoutHome` when no home folder
// is named.
std::filesystem::path picturesFolder(const Environment& environment,
                                     const std::filesystem::path& withoutHome);

// The folder as a message names it to the player: under the home folder with "~".
std::string shownFolder(const std::filesystem::path& folder, const std::string& home);

} // namespace desktop
