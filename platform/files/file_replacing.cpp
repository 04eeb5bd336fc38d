// The steps of a replace: the folder locked, the file as it stands opened, the leftovers
// removed, then the atomic replace through the temporary file, or the write in place
// when it turns out the file can only be written so.
#include "platform/files/file_replacing.h"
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

using StepObserver = std::function<void(WriteStep)>;

void tell(const StepObserver& afterStep, WriteStep step) {
    if (afterStep) {
        afterStep(step);
    }
}

// The file as it stands, open for writing, and what it was when opened.
struct ExistingFile {
    FileDescriptor file;
    struct stat status;
};

// The file in the folder, or nothing when there is none. Fails for anything but a regular
// file (nothing else is opened) and for a file the player may not write.
std::optional<ExistingFile> openExistingFile(const FileFolder& folder, const std::string& name,
                                             const std::string& path) {
    struct stat entry {};
    if (::fstatat(folder.descriptor(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failOnFile("look at", path);
    }
    if (!S_ISREG(entry.st_mode)) {
        failOnFile("write over something other than a file at", path,
                   S_ISDIR(entry.st_mode) ? EISDIR : EINVAL);
    }
    // Opened for writing as it stands (neither created nor cut): the system says whether
    // the player may write it, and a write in place goes through this descriptor.
    ExistingFile existing{
        FileDescriptor(::openat(folder.descriptor(), name.c_str(),
                                O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
        {}};
    if (existing.file.get() < 0) {
        failOnFile("write", path);
    }
    if (::fstat(existing.file.get(), &existing.status) != 0) {
        failOnFile("look at", path);
    }
    if (!S_ISREG(existing.status.st_mode)) {
        failOnFile("write over something other than a file at", path, EINVAL);
    }
    return existing;
}

// One write of the whole content at the start of the file, then the file cut to its
// length: a reader that takes the file's first record (a title file's first field) finds
// the old one or the new one whatever moment a kill strikes, since what stays after the
// new record until the cut is not part of it.
void writeInPlace(ExistingFile& existing, std::string_view bytes, const std::string& path,
                  const StepObserver& afterStep) {
    const int descriptor = existing.file.get();
    writeAllAt(descriptor, bytes, 0, path);
    tell(afterStep, WriteStep::recordWritten);
    if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) {
        failOnFile("shorten", path);
    }
    tell(afterStep, WriteStep::fileTruncated);
    if (::fsync(descriptor) != 0) {
        failOnFile("flush", path);
    }
    tell(afterStep, WriteStep::fileFlushed);
    if (!existing.file.close()) {
        failOnFile("close", path);
    }
}

// The atomic replace; false when it turns out the file can only be written in place.
bool replaceThroughTemporary(const FileFolder& folder, const std::string& name,
                             const std::optional<ExistingFile>& existing, std::string_view bytes,
                             const std::string& path, const StepObserver& afterStep) {
    std::optional<TemporaryFile> temporary = TemporaryFile::create(folder, name, path);
    if (!temporary) {
        if (!existing) {
            failOnFile("create", path, EACCES);
        }
        return false;
    }
    tell(afterStep, WriteStep::temporaryCreated);
    temporary->write(bytes, path);
    tell(afterStep, WriteStep::contentWritten);
    if (existing && !temporary->takeModeAndGroupOf(existing->status, path)) {
        return false;
    }
    tell(afterStep, WriteStep::modeAndGroupKept);
    temporary->flushAndClose(path);
    tell(afterStep, WriteStep::temporaryFlushed);
    if (!temporary->renameOver(name, path)) {
        if (!existing) {
            failOnFile("create", path, EACCES);
        }
        return false;
    }
    tell(afterStep, WriteStep::renamedIntoPlace);
    return true;
}

} // namespace

void replaceFileStepByStep(const std::string& fileName, std::string_view bytes,
                           const StepObserver& afterStep) {
    const FilePlace place = placeOfFile(fileName);
    const std::string path = place.path();
    FileFolder folder(place.folder);
    folder.lock();
    tell(afterStep, WriteStep::folderLocked);
    std::optional<ExistingFile> existing = openExistingFile(folder, place.name, path);
    removeLeftovers(folder, place.name);
    tell(afterStep, WriteStep::leftoversRemoved);
    if (replaceThroughTemporary(folder, place.name, existing, bytes, path, afterStep)) {
        folder.flush();
        tell(afterStep, WriteStep::folderFlushed);
        return;
    }
    writeInPlace(*existing, bytes, path, afterStep);
}

void replaceFile(const std::string& fileName, std::string_view bytes) {
    replaceFileStepByStep(fileName, bytes, {});
}

} // namespace files
