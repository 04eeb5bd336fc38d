// Reading the two title-holder files: the first 64 KiB of a regular file, then its first
// field. Anything else in a title file's place (a folder, a FIFO, a device) is a failure
// and is never opened, so it can neither block the game nor fill its memory.
#include "titles/title_files.h"
#include "platform/errors.h"
#include "titles/field_reader.h"
#include "titles/title_file_place.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than any name the game writes; a first field longer than this is cut here.
constexpr std::size_t readLimit = 64 * 1024;

[[noreturn]] void failOnOddFile(const struct stat& status, const std::string& fileName) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    failOnTitleFile("read something other than a file at", fileName);
}

// The file stays open only while it is read.
class OpenFile {
public:
    explicit OpenFile(const std::string& fileName) {
        struct stat status {};
        if (::stat(fileName.c_str(), &status) != 0) {
            failOnTitleFile("open", fileName);
        }
        if (!S_ISREG(status.st_mode)) {
            failOnOddFile(status, fileName);
        }
        // Without waiting, in case something else has taken the file's place meanwhile.
        descriptor_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            failOnTitleFile("open", fileName);
        }
        if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(descriptor_);
            failOnOddFile(status, fileName);
        }
    }
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

std::string readLeadingBytes(const std::string& fileName) {
    const OpenFile file(fileName);
    std::string bytes(readLimit, '\0');
    std::size_t filled = 0;
    while (filled < readLimit) {
        const ssize_t count = ::read(file.descriptor(), bytes.data() + filled, readLimit - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failOnTitleFile("read", fileName);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

TitleHolders readTitleHolders() {
    TitleHolders holders;
    holders.lordName = readTitleHolderName(lordFile);
    holders.kingName = readTitleHolderName(kingFile);
    return holders;
}

std::string readTitleHolderName(const std::string& fileName) {
    std::optional<std::string> field = readFirstField(readLeadingBytes(fileName));
    if (!field) {
        throw PlatformError("no name in " + fileName);
    }
    return std::move(*field);
}
