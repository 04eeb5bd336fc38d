// A new file for a recording: created for this run only, never over a file that is
// there, and each write handed to the operating system at once.
#pragma once
#include "platform/files/system_calls.h"
#include "platform/recording/recording_writer.h"
#include <filesystem>

namespace recording {

class NewRecordingFile : public RecordingSink {
public:
    // Throws RecordingError with one line when the file is there already or cannot be
    // made (its folder missing or closed to the player).
    explicit NewRecordingFile(const std::filesystem::path& path);

    void write(std::string_view bytes) override;

private:
    std::filesystem::path path_;
    files::FileDescriptor file_;
    long long written_ = 0;
};

} // namespace recording
