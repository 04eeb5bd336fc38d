// Following a title file's symbolic links to the file they end at, opening and locking the
// folder that holds it, and opening the file that stands there now.
#include "titles/title_file_place.h"
#include "platform/errors.h"
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int linkHopLimit = 40;
constexpr int lockTries = 1000;
constexpr long lockRetryNanoseconds = 1'000'000;

std::string linkTarget(const std::string& link) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0) {
            failOnTitleFile("read the link", link);
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The folder part of a path with its closing slash, or nothing.
std::string folderPartOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

[[noreturn]] void failOnTitleFile(const std::string& what, const std::string& fileName) {
    const int error = errno;
    throw PlatformError("cannot " + what + " " + fileName + ": " + std::strerror(error));
}

TitleFilePlace placeOfTitleFile(const std::string& fileName) {
    std::string path = fileName;
    for (int hops = 0;; ++hops) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            break;
        }
        if (hops == linkHopLimit) {
            errno = ELOOP;
            failOnTitleFile("follow the links of", fileName);
        }
        const std::string target = linkTarget(path);
        path = target.starts_with('/') ? target : folderPartOf(path) + target;
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    TitleFilePlace place{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
    if (place.name.empty()) {
        errno = EISDIR;
        failOnTitleFile("write", fileName);
    }
    return place;
}

TitleFolder::TitleFolder(const std::string& folder) : path_(folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0 && errno == EACCES) {
        // A folder the player may enter but not list still takes the *at calls.
        descriptor_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (descriptor_ < 0) {
        failOnTitleFile("open the folder", folder);
    }
}

TitleFolder::~TitleFolder() {
    ::close(descriptor_);
}

void TitleFolder::lock() {
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
            return;
        }
        const timespec pause{0, lockRetryNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

void TitleFolder::flush() {
    ::fsync(descriptor_);
}

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool FileDescriptor::close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
}

std::optional<ExistingFile> openExistingFile(const TitleFolder& folder, const std::string& name,
                                             const std::string& path) {
    struct stat entry {};
    if (::fstatat(folder.descriptor(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failOnTitleFile("look at", path);
    }
    if (!S_ISREG(entry.st_mode)) {
        errno = S_ISDIR(entry.st_mode) ? EISDIR : EINVAL;
        failOnTitleFile("write over something other than a file at", path);
    }
    // Opened for writing as it stands (neither created nor cut): the system says whether
    // the player may write it, and a write in place goes through this descriptor.
    ExistingFile existing{
        FileDescriptor(::openat(folder.descriptor(), name.c_str(),
                                O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
        {}};
    if (existing.file.get() < 0) {
        failOnTitleFile("write", path);
    }
    if (::fstat(existing.file.get(), &existing.status) != 0) {
        failOnTitleFile("look at", path);
    }
    if (!S_ISREG(existing.status.st_mode)) {
        errno = EINVAL;
        failOnTitleFile("write over something other than a file at", path);
    }
    return existing;
}
