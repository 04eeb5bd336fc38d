// A folder held open for the *at calls of one write, and its lock: a game writes a file
// or a temporary file beside it only while it holds the lock of the folder they are in,
// so two writes never mix and no game removes what another is still writing.
#pragma once
#include <string>

namespace files {

class FileFolder {
public:
    explicit FileFolder(const std::string& folder);
    ~FileFolder();
    FileFolder(const FileFolder&) = delete;
    FileFolder& operator=(const FileFolder&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    // Waits for the folder's lock; a game stuck in a write for longer than about a second,
    // or a file system without locks, does not stop this one.
    void lock();
    // Takes the lock only when no other game holds it; false when one does. A file system
    // without locks counts as a lock taken.
    bool tryLock();
    // Makes a rename in the folder last; a folder that cannot be flushed changes nothing.
    void flush();

private:
    std::string path_;
    int descriptor_ = -1;
};

} // namespace files
