// The title files as a recording keeps them: read from a folder as the game would find
// them (at most the bytes the game reads), and put into a folder of a replay's own.
#pragma once
#include "platform/recording/recording_format.h"
#include <filesystem>
#include <string>
#include <vector>

namespace recording {

// Each named file in the folder: its first bytes when it can be read, else missing.
TitleFileSet readTitleFiles(const std::filesystem::path& folder,
                            const std::vector<std::string>& names);

// Puts the files that are there into a folder that holds none of them yet; throws
// RecordingError.
void putTitleFiles(const std::filesystem::path& folder, const TitleFileSet& files);

} // namespace recording
