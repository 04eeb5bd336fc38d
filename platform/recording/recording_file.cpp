// The recording's file: made with O_EXCL, so an existing file is never touched, and
// written with plain writes, so a killed program leaves every record it wrote.
#include "platform/recording/recording_file.h"
#include "platform/errors.h"
#include "platform/files/system_calls.h"
#include "platform/recording/recording_format.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>

namespace recording {

namespace {
files::FileDescriptor createNew(const std::filesystem::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, files::newFileMode);
    if (descriptor < 0) {
        const int error = errno;
        if (error == EEXIST) {
            throw RecordingError("cannot record into " + path.string() +
                                 ": it is there already, and a recording never replaces a file");
        }
        throw RecordingError("cannot record into " + path.string() + ": " + std::strerror(error));
    }
    return files::FileDescriptor(descriptor);
}
} // namespace

NewRecordingFile::NewRecordingFile(const std::filesystem::path& path)
    : path_(path), file_(createNew(path)) {}

void NewRecordingFile::write(std::string_view bytes) {
    try {
        files::writeAllAt(file_.get(), bytes, written_, path_.string());
    } catch (const PlatformError& error) {
        throw RecordingError(error.what());
    }
    written_ += static_cast<long long>(bytes.size());
}

} // namespace recording
