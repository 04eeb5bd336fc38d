// The failure message of the file service and the descriptor that closes itself.
#include "platform/files/system_calls.h"
#include "platform/errors.h"
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace files {

void failOnFile(const std::string& what, const std::string& path) {
    // errno is read here, before the message is put together, since building the strings could
    // change it.
    failOnFile(what, path, errno);
}

void failOnFile(const std::string& what, const std::string& path, int error) {
    throw PlatformError("cannot " + what + " " + path + ": " + std::strerror(error));
}

bool isDenied(int error) {
    return error == EACCES || error == EPERM;
}

FileDescriptor::~FileDescriptor() {
    // Negative means nothing is held: a failed open, a moved-from object, or one already closed by
    // close().
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool FileDescriptor::close() {
    const int descriptor = descriptor_;
    // Given up before the call, so the destructor does not close the number again even when this
    // close fails; by then it could belong to another file.
    descriptor_ = -1;
    return ::close(descriptor) == 0;
}

void writeAllAt(int descriptor, std::string_view bytes, long long offset, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t count =
            ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failOnFile("write", path);
        }
        // A count of zero sets no errno, so the reason is given here; going round again could loop
        // forever.
        if (count == 0) {
            failOnFile("write", path, ENOSPC);
        }
        // A short write goes on where it stopped: 10 bytes at offset 0 with a count of 4 leave 6
        // bytes for offset 4.
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += count;
    }
}

} // namespace files
