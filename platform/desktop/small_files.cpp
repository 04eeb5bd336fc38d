// Small files through POSIX calls, so that flushing, renaming and linking are explicit.
#include "platform/desktop/small_files.h"
#include "platform/desktop/environment.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

// Takes the error as a value because errno may change before the message is built: callers that
// clean up first save it before their unlink.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw DesktopError(what + " " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor on every way out.
struct Descriptor {
    // Descriptor 0 is a valid one, so -1 stands for none and the destructor tests for 0 or more.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

// Writes the content into a new temporary file beside `file` and flushes it; returns
// its path.
std::filesystem::path writeTemporary(const std::filesystem::path& file, std::string_view content) {
    // mkstemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the real name: "a.txt" gives ".a.txt." and six characters. The file lies in the same folder
    // because rename and link cannot cross file systems.
    std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX"));
    Descriptor out{mkstemp(pattern.data())};
    if (out.fd < 0) {
        fail("cannot create a file beside", file, errno);
    }
    const std::filesystem::path temporary = pattern;
    std::size_t written = 0;
    // One write may take only part of the content, so each round goes on from what is already
    // written. Empty content skips the loop and leaves an empty file.
    while (written < content.size()) {
        const ssize_t step = write(out.fd, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk.
            const int error = step < 0 ? errno : ENOSPC;
            unlink(temporary.c_str());
            fail("cannot write", temporary, error);
        }
        written += static_cast<std::size_t>(step);
    }
    // mkstemp gives access to the owner alone; this lets everyone read the file, whatever the
    // umask.
    fchmod(out.fd, 0644);
    // Flushed before either caller gives the file its final name, so that name does not come to
    // stand for content still on its way to the disk.
    if (fsync(out.fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail("cannot flush", temporary, error);
    }
    return temporary;
}

} // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the type check below could
    // refuse it.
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
    // The spare byte shows a file that is too large without reading the rest: with a limit of 10,
    // a file of 10 bytes fills 10 of 11 and passes, while one of 500 fills all 11 and is refused.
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
    // rename swaps the name over in one step, so a reader opens either the old content or the new.
    // When it fails, the old file stays as it was.
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail("cannot replace", file, error);
    }
}

bool createFileIfMissing(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = writeTemporary(file, content);
    // link refuses a name that exists, where rename would overwrite it, so the test and the
    // creation are one step.
    const int linked = link(temporary.c_str(), file.c_str());
    const int error = errno;
    // Removed in both cases: after a successful link the content lives on under its final name.
    unlink(temporary.c_str());
    if (linked == 0) {
        return true;
    }
    if (error == EEXIST) {
        return false;
    }
    fail("cannot create", file, error);
}

} // namespace desktop
