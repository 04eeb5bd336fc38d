// What every part of the file service shares: a descriptor closed on every way out, and
// the failure that names what could not be done to which file, with the system's reason.
#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>

namespace files {

// The mode a new file is created with, less the umask.
inline constexpr mode_t newFileMode = 0666;

// Throws PlatformError "cannot <what> <path>: <the reason errno gives>".
[[noreturn]] void failOnFile(const std::string& what, const std::string& path);
// The same with the error number given.
[[noreturn]] void failOnFile(const std::string& what, const std::string& path, int error);

// Whether the system refused for want of permission.
bool isDenied(int error);

// A descriptor closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.descriptor_) {
        other.descriptor_ = -1;
    }

    int get() const { return descriptor_; }
    // Closes now, so that a failure to close is seen; false when it fails.
    bool close();

private:
    int descriptor_;
};

// Writes all of the bytes at the offset, again after an interruption; fails naming the path.
void writeAllAt(int descriptor, std::string_view bytes, long long offset, const std::string& path);

} // namespace files
