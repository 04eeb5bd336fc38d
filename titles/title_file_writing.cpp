// Writing a title file. The quoted name and CR LF go into a temporary file beside the old
// one, under one fixed hidden name, which is flushed to disk and renamed over it: a crash
// or a full disk never leaves an empty or half-written title file, a failure keeps the
// old one, and the next write removes what a killed one left. A symbolic link stays a
// link: the file it ends at is the one replaced. A file in a folder the player may not
// write (a shared scores folder) is written in place instead, a file the player may not
// write is never replaced, and writes in one folder wait for each other.
#include "titles/title_file_writing.h"
#include "titles/title_file_place.h"
#include "titles/title_files.h"
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t newFileMode = 0666; // less the umask
constexpr mode_t permissionBits = 07777;
constexpr std::string_view leftoverMark = ".tmp-"; // earlier writes named theirs so

std::string titleFileBytes(std::string_view name) {
    std::string bytes;
    bytes.reserve(name.size() + 4);
    bytes += '"';
    bytes += name;
    bytes += "\"\r\n";
    return bytes;
}

std::string temporaryNameOf(const std::string& name) {
    return "." + name + ".new";
}

bool isDeniedError(int error) {
    return error == EACCES || error == EPERM;
}

void writeAllAt(int descriptor, std::string_view bytes, off_t offset, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failOnTitleFile("write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += count;
    }
}

// Removes what killed writes left beside the file: the hidden temporary file, and the
// temporary files that earlier games named after the file and their process. Nothing is
// removed that another game is still writing, since every write holds the folder's lock.
void removeLeftovers(const TitleFolder& folder, const std::string& name) {
    ::unlinkat(folder.descriptor(), temporaryNameOf(name).c_str(), 0);
    const int listing = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (entries == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    const std::string stem = name + std::string(leftoverMark);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.starts_with(stem) && entryName.size() > stem.size() &&
            entryName.find_first_not_of("0123456789-", stem.size()) == std::string_view::npos) {
            ::unlinkat(folder.descriptor(), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

using StepObserver = std::function<void(TitleWriteStep)>;

void tell(const StepObserver& afterStep, TitleWriteStep step) {
    if (afterStep) {
        afterStep(step);
    }
}

// One write of the whole record at the start of the file, then the file cut to its length:
// a reader finds the old name or the new one as the first field whatever moment a kill
// strikes, since what stays after the record's CR LF is not part of the first field.
void writeInPlace(ExistingFile& existing, const std::string& bytes, const std::string& path,
                  const StepObserver& afterStep) {
    const int descriptor = existing.file.get();
    writeAllAt(descriptor, bytes, 0, path);
    tell(afterStep, TitleWriteStep::recordWritten);
    if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) {
        failOnTitleFile("shorten", path);
    }
    tell(afterStep, TitleWriteStep::fileTruncated);
    if (::fsync(descriptor) != 0) {
        failOnTitleFile("flush", path);
    }
    tell(afterStep, TitleWriteStep::fileFlushed);
    if (!existing.file.close()) {
        failOnTitleFile("close", path);
    }
}

// The new file under the hidden name, removed again unless it has been renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const TitleFolder& folder, std::string name, FileDescriptor file)
        : folder_(folder), name_(std::move(name)), file_(std::move(file)) {}
    ~TemporaryFile() {
        if (!renamed_) {
            file_.close();
            ::unlinkat(folder_.descriptor(), name_.c_str(), 0);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Created exclusively: never through a link or a file planted under the name. Nothing
    // when the folder is closed to the player.
    static std::optional<TemporaryFile>
    create(const TitleFolder& folder, const std::string& titleName, const std::string& path) {
        std::string name = temporaryNameOf(titleName);
        FileDescriptor file(::openat(folder.descriptor(), name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                     newFileMode));
        if (file.get() < 0) {
            if (isDeniedError(errno)) {
                return std::nullopt;
            }
            failOnTitleFile("create a file beside", path);
        }
        return std::optional<TemporaryFile>(std::in_place, folder, std::move(name),
                                            std::move(file));
    }

    void write(std::string_view bytes, const std::string& path) {
        writeAllAt(file_.get(), bytes, 0, path);
    }
    // The replacement takes the group and mode of the file it replaces (the group first,
    // since a change of group clears the set-id bits). False when the player may not give
    // it that group.
    bool takeModeAndGroupOf(const struct stat& old, const std::string& path) {
        struct stat own {};
        if (::fstat(file_.get(), &own) != 0) {
            failOnTitleFile("look at the file beside", path);
        }
        if (own.st_gid != old.st_gid && ::fchown(file_.get(), -1, old.st_gid) != 0) {
            if (isDeniedError(errno)) {
                return false;
            }
            failOnTitleFile("set the group of the file beside", path);
        }
        if (::fchmod(file_.get(), old.st_mode & permissionBits) != 0) {
            failOnTitleFile("set the mode of the file beside", path);
        }
        return true;
    }
    void flushAndClose(const std::string& path) {
        if (::fsync(file_.get()) != 0) {
            failOnTitleFile("flush the file beside", path);
        }
        if (!file_.close()) {
            failOnTitleFile("close the file beside", path);
        }
    }
    // False when the folder does not let the player replace the file (a folder with the
    // sticky bit and a file of someone else's).
    bool renameOver(const std::string& titleName, const std::string& path) {
        if (::renameat(folder_.descriptor(), name_.c_str(), folder_.descriptor(),
                       titleName.c_str()) != 0) {
            if (isDeniedError(errno)) {
                return false;
            }
            failOnTitleFile("replace", path);
        }
        renamed_ = true;
        return true;
    }

private:
    const TitleFolder& folder_;
    std::string name_;
    FileDescriptor file_;
    bool renamed_ = false;
};

// The atomic replace; false when it turns out the file can only be written in place.
bool replaceFile(const TitleFolder& folder, const std::string& name,
                 const std::optional<ExistingFile>& existing, const std::string& bytes,
                 const std::string& path, const StepObserver& afterStep) {
    std::optional<TemporaryFile> temporary = TemporaryFile::create(folder, name, path);
    if (!temporary) {
        if (!existing) {
            errno = EACCES;
            failOnTitleFile("create", path);
        }
        return false;
    }
    tell(afterStep, TitleWriteStep::temporaryCreated);
    temporary->write(bytes, path);
    tell(afterStep, TitleWriteStep::nameWritten);
    if (existing && !temporary->takeModeAndGroupOf(existing->status, path)) {
        return false;
    }
    tell(afterStep, TitleWriteStep::modeAndGroupKept);
    temporary->flushAndClose(path);
    tell(afterStep, TitleWriteStep::temporaryFlushed);
    if (!temporary->renameOver(name, path)) {
        if (!existing) {
            errno = EACCES;
            failOnTitleFile("create", path);
        }
        return false;
    }
    tell(afterStep, TitleWriteStep::renamedIntoPlace);
    return true;
}

} // namespace

void writeTitleHolderNameStepByStep(const std::string& fileName, std::string_view name,
                                    const StepObserver& afterStep) {
    const TitleFilePlace place = placeOfTitleFile(fileName);
    const std::string path = place.folder + "/" + place.name;
    TitleFolder folder(place.folder);
    folder.lock();
    tell(afterStep, TitleWriteStep::folderLocked);
    std::optional<ExistingFile> existing = openExistingFile(folder, place.name, path);
    removeLeftovers(folder, place.name);
    tell(afterStep, TitleWriteStep::leftoversRemoved);
    const std::string bytes = titleFileBytes(name);
    if (replaceFile(folder, place.name, existing, bytes, path, afterStep)) {
        folder.flush();
        tell(afterStep, TitleWriteStep::folderFlushed);
        return;
    }
    writeInPlace(*existing, bytes, path, afterStep);
}

void writeTitleHolderName(const std::string& fileName, std::string_view name) {
    writeTitleHolderNameStepByStep(fileName, name, {});
}
