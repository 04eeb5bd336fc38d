// Small files through POSIX calls, so that flushing, renaming and linking are explicit:
// a replaced file is written under one hidden name beside it, then renamed over it; a
// new file is an unnamed file linked in under its name, which fails if one is there.
#include "platform/startup/small_files.h"
#include "platform/startup/environment.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw DesktopError(what + " " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

// Writes all of the content and flushes it; returns 0 or the error number.
int writeAll(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t step = write(fd, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return step < 0 ? errno : ENOSPC;
        }
        written += static_cast<std::size_t>(step);
    }
    return fsync(fd) == 0 ? 0 : errno;
}

// The one temporary name of a file, hidden beside it and reused, so a write cut short
// by a kill leaves nothing behind for good.
std::filesystem::path temporaryName(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".new");
}

// Writes the content into the file's temporary name, flushed; returns that path.
std::filesystem::path writeTemporary(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = temporaryName(file);
    Descriptor out{
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
        fail("cannot create a file beside", file, errno);
    }
    if (const int error = writeAll(out.fd, content); error != 0) {
        unlink(temporary.c_str());
        fail("cannot write", temporary, error);
    }
    return temporary;
}

// An unnamed file in the file's folder holding the content, or -1 when the file system
// cannot make one.
int unnamedFile(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return -1;
        }
        fail("cannot create a file in", folder, errno);
    }
    if (const int error = writeAll(fd, content); error != 0) {
        close(fd);
        fail("cannot write", file, error);
    }
    return fd;
}

} // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t limit) {
    Descriptor in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        fail("cannot open", file, errno);
    }
    struct stat status {};
    if (fstat(in.fd, &status) != 0) {
        fail("cannot read", file, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw DesktopError(file.string() + " is not a regular file");
    }
    std::string content(limit + 1, '\0');
    std::size_t got = 0;
    while (got < content.size()) {
        const ssize_t step = read(in.fd, content.data() + got, content.size() - got);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            fail("cannot read", file, errno);
        }
        if (step == 0) {
            break;
        }
        got += static_cast<std::size_t>(step);
    }
    if (got > limit) {
        throw DesktopError(file.string() + " is larger than " + std::to_string(limit) + " bytes");
    }
    content.resize(got);
    return content;
}

void replaceFile(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = writeTemporary(file, content);
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail("cannot replace", file, error);
    }
}

bool createFileIfMissing(const std::filesystem::path& file, std::string_view content) {
    int linked = 0;
    int error = 0;
    if (Descriptor unnamed{unnamedFile(file, content)}; unnamed.fd >= 0) {
        const std::string handle = "/proc/self/fd/" + std::to_string(unnamed.fd);
        linked = linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW);
        error = errno;
    } else {
        const std::filesystem::path temporary = writeTemporary(file, content);
        linked = link(temporary.c_str(), file.c_str());
        error = errno;
        unlink(temporary.c_str());
    }
    if (linked == 0) {
        return true;
    }
    if (error == EEXIST) {
        return false;
    }
    fail("cannot create", file, error);
}

} // namespace desktop
