// The temporary file's system calls, each through the folder's descriptor.
#include "platform/files/temporary_file.h"
#include "platform/files/leftovers.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace files {

namespace {
constexpr mode_t permissionBits = 07777;
} // namespace

TemporaryFile::TemporaryFile(const FileFolder& folder, std::string name, FileDescriptor file)
    : folder_(folder), name_(std::move(name)), file_(std::move(file)) {}

TemporaryFile::~TemporaryFile() {
    // Still open only when flushAndClose did not get as far as closing, for example after an
    // exception; the content is being dropped, so the result of the close does not matter.
    if (file_.get() >= 0) {
        file_.close();
    }
    // After linkAs this is still false on purpose: the hidden name goes, and the file lives on
    // under the name it was linked as.
    if (!renamed_) {
        ::unlinkat(folder_.descriptor(), name_.c_str(), 0);
    }
}

std::optional<TemporaryFile> TemporaryFile::create(const FileFolder& folder,
                                                   const std::string& fileName,
                                                   const std::string& path) {
    std::string name = temporaryNameOf(fileName);
    FileDescriptor file(::openat(folder.descriptor(), name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 newFileMode));
    if (file.get() < 0) {
        // Only a refusal gives the empty result. Any other error throws, including EEXIST when the
        // hidden name is still taken, so leftovers have to be removed before this call.
        if (isDenied(errno)) {
            return std::nullopt;
        }
        failOnFile("create a file beside", path);
    }
    // Built in place because the type can be neither copied nor moved. It keeps a reference to the
    // folder, which must outlive it.
    return std::optional<TemporaryFile>(std::in_place, folder, std::move(name), std::move(file));
}

void TemporaryFile::write(std::string_view bytes, const std::string& path) {
    writeAllAt(file_.get(), bytes, 0, path);
}

bool TemporaryFile::takeModeAndGroupOf(const struct stat& old, const std::string& path) {
    struct stat own {};
    if (::fstat(file_.get(), &own) != 0) {
        failOnFile("look at the file beside", path);
    }
    if (own.st_gid != old.st_gid && ::fchown(file_.get(), -1, old.st_gid) != 0) {
        if (isDenied(errno)) {
            return false;
        }
        failOnFile("set the group of the file beside", path);
    }
    // The mask drops the file type: 0100644 becomes 0644.
    if (::fchmod(file_.get(), old.st_mode & permissionBits) != 0) {
        failOnFile("set the mode of the file beside", path);
    }
    return true;
}

void TemporaryFile::flushAndClose(const std::string& path) {
    // The content must reach the disk before the file takes its final name; otherwise a crash
    // could leave that name on an incomplete file.
    if (::fsync(file_.get()) != 0) {
        failOnFile("flush the file beside", path);
    }
    // This leaves the descriptor at -1, so write and takeModeAndGroupOf must come earlier.
    if (!file_.close()) {
        failOnFile("close the file beside", path);
    }
}

bool TemporaryFile::renameOver(const std::string& fileName, const std::string& path) {
    if (::renameat(folder_.descriptor(), name_.c_str(), folder_.descriptor(), fileName.c_str()) !=
        0) {
        if (isDenied(errno)) {
            return false;
        }
        failOnFile("replace", path);
    }
    // The hidden name is gone now, so the destructor has nothing to remove; on the failing ways
    // out it still removes it.
    renamed_ = true;
    return true;
}

bool TemporaryFile::linkAs(const std::string& fileName, const std::string& path) {
    // Unlike renameat, linkat never replaces an existing name but fails with EEXIST, so the check
    // and the creation are one step.
    if (::linkat(folder_.descriptor(), name_.c_str(), folder_.descriptor(), fileName.c_str(), 0) !=
        0) {
        if (errno == EEXIST) {
            return false;
        }
        failOnFile("create", path);
    }
    return true;
}

} // namespace files
