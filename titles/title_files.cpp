// Reading the two title-holder files: all bytes of the file, then its first field.
#include "titles/title_files.h"
#include "platform/errors.h"
#include "titles/field_reader.h"
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t readChunk = 4096;

std::string failureText(const std::string& what, const std::string& fileName) {
    const int error = errno;
    return what + " " + fileName + ": " + std::strerror(error);
}

// The file stays open only while it is read.
class OpenFile {
public:
    explicit OpenFile(const std::string& fileName)
        : descriptor_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor_ < 0) {
            throw PlatformError(failureText("cannot open", fileName));
        }
    }
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

std::string readAllBytes(const std::string& fileName) {
    const OpenFile file(fileName);
    std::string bytes;
    std::array<char, readChunk> chunk{};
    for (;;) {
        const ssize_t count = ::read(file.descriptor(), chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw PlatformError(failureText("cannot read", fileName));
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

} // namespace

TitleHolders readTitleHolders() {
    TitleHolders holders;
    holders.lordName = readTitleHolderName(lordFile);
    holders.kingName = readTitleHolderName(kingFile);
    return holders;
}

std::string readTitleHolderName(const std::string& fileName) {
    std::optional<std::string> field = readFirstField(readAllBytes(fileName));
    if (!field) {
        throw PlatformError("no name in " + fileName);
    }
    return std::move(*field);
}
