// The replay's own folder for the title files: made fresh under the temporary folder,
// holding the files the recording started from, and removed with all in it when the
// replay ends. A crowning during a replay writes there, never to the player's files.
#pragma once
#include "platform/recording/recording_format.h"
#include <filesystem>

namespace recording {

class ReplayFolder {
public:
    // Throws RecordingError when the folder cannot be made or filled.
    explicit ReplayFolder(const TitleFileSet& files);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace recording
