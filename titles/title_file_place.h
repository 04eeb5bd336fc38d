// Where a title file is written: the end of its chain of symbolic links, as a folder and
// a name in it, and that folder held open and locked while one game writes there.
#pragma once
#include <optional>
#include <string>
#include <sys/stat.h>

struct TitleFilePlace {
    std::string folder; // "." for a name without a folder part
    std::string name;
};

// Follows the file's symbolic links, each relative one from the folder of its link, to
// the file they end at; a name that does not exist yet is its own place.
TitleFilePlace placeOfTitleFile(const std::string& fileName);

// A folder open for the *at calls of one write. lock() waits while another game writes
// in the same folder, so two writes never mix; closing the folder ends the lock.
class TitleFolder {
public:
    explicit TitleFolder(const std::string& folder);
    ~TitleFolder();
    TitleFolder(const TitleFolder&) = delete;
    TitleFolder& operator=(const TitleFolder&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    // Waits for the folder's lock; a game stuck in a write for longer than about a second,
    // or a file system without locks, does not stop this one.
    void lock();
    // Makes a rename in the folder last; a folder that cannot be flushed changes nothing.
    void flush();

private:
    std::string path_;
    int descriptor_ = -1;
};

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

// The title file as it stands, open for writing, and what it was when opened.
struct ExistingFile {
    FileDescriptor file;
    struct stat status;
};

// The title file in the folder, or nothing when there is none. Fails for anything but a
// regular file (nothing else is opened) and for a file the player may not write.
std::optional<ExistingFile> openExistingFile(const TitleFolder& folder, const std::string& name,
                                             const std::string& path);

// Throws PlatformError naming what failed on which file, with the system's reason.
[[noreturn]] void failOnTitleFile(const std::string& what, const std::string& fileName);
