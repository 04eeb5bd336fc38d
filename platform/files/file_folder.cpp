// Opening a folder for the *at calls, and its lock through flock, which ends when the
// folder is closed: a game killed in a write holds no lock any more.
#include "platform/files/file_folder.h"
#include "platform/files/system_calls.h"
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace files {

namespace {
constexpr int lockTries = 1000;
constexpr long lockRetryNanoseconds = 1'000'000;
} // namespace

FileFolder::FileFolder(const std::string& folder) : path_(folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0 && errno == EACCES) {
        // A folder the player may enter but not list still takes the *at calls.
        descriptor_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (descriptor_ < 0) {
        failOnFile("open the folder", folder);
    }
}

FileFolder::~FileFolder() {
    ::close(descriptor_);
}

void FileFolder::lock() {
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        if (tryLock()) {
            return;
        }
        const timespec pause{0, lockRetryNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

bool FileFolder::tryLock() {
    return ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void FileFolder::flush() {
    ::fsync(descriptor_);
}

} // namespace files
