// The new file is written and flushed unnamed, then linked in under its name, which
// fails when the name is taken; where the file system has no unnamed files, the hidden
// temporary file is linked in instead and removed. Both under the folder's lock.
#include "platform/files/file_creating.h"
#include "platform/files/file_folder.h"
#include "platform/files/file_place.h"
#include "platform/files/leftovers.h"
#include "platform/files/system_calls.h"
#include "platform/files/temporary_file.h"
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Whether the failure to make an unnamed file says the file system cannot make one.
bool hasNoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The unnamed file holding the bytes, flushed, linked in under the name. Nothing when the
// file system has no unnamed files; false when the name is taken.
std::optional<bool> linkInUnnamedFile(const FileFolder& folder, const FilePlace& place,
                                      std::string_view bytes) {
    const std::string path = place.path();
    FileDescriptor file(
        ::openat(folder.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode));
    if (file.get() < 0) {
        if (hasNoUnnamedFiles(errno)) {
            return std::nullopt;
        }
        failOnFile("create a file in", place.folder);
    }
    writeAllAt(file.get(), bytes, 0, path);
    if (::fsync(file.get()) != 0) {
        failOnFile("flush", path);
    }
    const std::string handle = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, handle.c_str(), folder.descriptor(), place.name.c_str(),
                 AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        failOnFile("create", path);
    }
    return true;
}

bool linkInTemporaryFile(const FileFolder& folder, const FilePlace& place, std::string_view bytes) {
    const std::string path = place.path();
    removeLeftovers(folder, place.name);
    std::optional<TemporaryFile> temporary = TemporaryFile::create(folder, place.name, path);
    if (!temporary) {
        failOnFile("create", path, EACCES);
    }
    temporary->write(bytes, path);
    temporary->flushAndClose(path);
    return temporary->linkAs(place.name, path);
}

} // namespace

bool createFileIfMissing(const std::string& fileName, std::string_view bytes) {
    const FilePlace place = placeAsWritten(fileName);
    FileFolder folder(place.folder);
    folder.lock();
    // A name taken is seen before anything is written; linking in still never overwrites.
    struct stat entry {};
    if (::fstatat(folder.descriptor(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        return false;
    }
    const std::optional<bool> linked = linkInUnnamedFile(folder, place, bytes);
    const bool created = linked ? *linked : linkInTemporaryFile(folder, place, bytes);
    if (created) {
        folder.flush();
    }
    return created;
}

} // namespace files
