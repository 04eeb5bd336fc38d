// The recording's file: made with O_EXCL, so an existing file is never touched, and
// written with plain write calls, so a killed program leaves every record it wrote.
#include "platform/recording/recording_file.h"
#include "platform/recording/recording_format.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace recording {

NewRecordingFile::NewRecordingFile(const std::filesystem::path& path) : path_(path) {
    constexpr mode_t readableByAll = 0644;
    descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, readableByAll);
    if (descriptor_ < 0) {
        const int error = errno;
        if (error == EEXIST) {
            throw RecordingError("cannot record into " + path.string() +
                                 ": it is there already, and a recording never replaces a file");
        }
        throw RecordingError("cannot record into " + path.string() + ": " + std::strerror(error));
    }
}

NewRecordingFile::~NewRecordingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void NewRecordingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw RecordingError("cannot write the recording " + path_.string() + ": " +
                                 std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace recording
