// The file is looked at before it is opened, opened without waiting, and looked at again
// through its descriptor in case something else has taken its place meanwhile.
#include "platform/files/file_reading.h"
#include "platform/errors.h"
#include "platform/files/system_calls.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

[[noreturn]] void failOnOddFile(const std::string& fileName) {
    throw PlatformError("cannot read " + fileName + ": it is not a regular file");
}

// The file open for reading, or nothing when it is missing.
std::optional<FileDescriptor> openRegularFile(const std::string& fileName) {
    struct stat status {};
    // stat follows links, so a link to a regular file is accepted, and one whose target is gone
    // counts as a missing file.
    if (::stat(fileName.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failOnFile("open", fileName);
    }
    if (!S_ISREG(status.st_mode)) {
        failOnOddFile(fileName);
    }
    // Should a FIFO or a terminal have taken the name since the check, O_NONBLOCK keeps the open
    // from waiting for a writer and O_NOCTTY keeps the terminal from becoming the controlling one.
    // A file that vanished in between is a failure here, not a missing file.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        failOnFile("open", fileName);
    }
    if (::fstat(file.get(), &status) != 0) {
        failOnFile("look at", fileName);
    }
    if (!S_ISREG(status.st_mode)) {
        failOnOddFile(fileName);
    }
    return std::optional<FileDescriptor>(std::move(file));
}

} // namespace

std::optional<std::string> readFileStart(const std::string& fileName, std::size_t limit) {
    const std::optional<FileDescriptor> file = openRegularFile(fileName);
    if (!file) {
        return std::nullopt;
    }
    // The buffer takes the full limit at once, however short the file is, so the limit also sets
    // the memory used.
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    // A read may return fewer bytes than asked for, so only a count of zero means the end of the
    // file.
    while (filled < limit) {
        const ssize_t count = ::read(file->get(), bytes.data() + filled, limit - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failOnFile("read", fileName);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

// Asks for one byte beyond the limit to tell a full file from a longer one: with a limit of 100, a
// file of 100 bytes is returned, and one of 101 or more yields 101 and is refused.
std::optional<std::string> readSmallFile(const std::string& fileName, std::size_t limit) {
    std::optional<std::string> bytes = readFileStart(fileName, limit + 1);
    if (bytes && bytes->size() > limit) {
        throw PlatformError("cannot read " + fileName + ": it is larger than " +
                            std::to_string(limit) + " bytes");
    }
    return bytes;
}

} // namespace files
