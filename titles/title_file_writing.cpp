// Writing a title file: the quoted name and CR LF go into a temporary file beside the
// old one, which is flushed to disk and then renamed over it. A crash or a full disk
// never leaves an empty or half-written title file, and a failure keeps the old one.
#include "platform/errors.h"
#include "titles/title_files.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t newFileMode = 0666; // less the umask
constexpr mode_t permissionBits = 07777;
constexpr int temporaryNameTries = 100;

[[noreturn]] void fail(const std::string& what, const std::string& fileName) {
    const int error = errno;
    throw PlatformError("cannot " + what + " " + fileName + ": " + std::strerror(error));
}

std::string titleFileBytes(std::string_view name) {
    std::string bytes;
    bytes.reserve(name.size() + 4);
    bytes += '"';
    bytes += name;
    bytes += "\"\r\n";
    return bytes;
}

// The file being written, removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        const std::string stem = target + ".tmp-" + std::to_string(::getpid()) + "-";
        for (int attempt = 0; descriptor_ < 0; ++attempt) {
            path_ = stem + std::to_string(attempt);
            descriptor_ =
                ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
            if (descriptor_ < 0 && (errno != EEXIST || attempt + 1 == temporaryNameTries)) {
                fail("create a file beside", target);
            }
        }
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail("write", path_);
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    // A replaced file keeps its permissions.
    void takeModeOf(const std::string& target) {
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 &&
            ::fchmod(descriptor_, old.st_mode & permissionBits) != 0) {
            fail("set the mode of", path_);
        }
    }
    void syncAndClose() {
        if (::fsync(descriptor_) != 0) {
            fail("flush", path_);
        }
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) {
            fail("close", path_);
        }
    }
    void renameOver(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            fail("replace", target);
        }
        renamed_ = true;
    }

private:
    std::string path_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself last; a folder that cannot be flushed changes nothing, since
// the new file is in place either way.
void syncFolderOf(const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

void writeTitleHolderName(const std::string& fileName, std::string_view name) {
    TemporaryFile file(fileName);
    file.write(titleFileBytes(name));
    file.takeModeOf(fileName);
    file.syncAndClose();
    file.renameOver(fileName);
    syncFolderOf(fileName);
}
