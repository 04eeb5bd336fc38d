// The new content of a file under its one hidden temporary name beside it, in a folder
// whose lock the writer holds: created exclusively, written, given the old file's mode
// and group, flushed, then renamed over the file or linked in under its name. Removed
// again unless it has taken the file's place.
#pragma once
#include "platform/files/file_folder.h"
#include "platform/files/system_calls.h"
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace files {

class TemporaryFile {
public:
    TemporaryFile(const FileFolder& folder, std::string name, FileDescriptor file);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Created exclusively: never through a link or a file planted under the name. Nothing
    // when the folder is closed to the player. `path` names the file for messages.
    static std::optional<TemporaryFile>
    create(const FileFolder& folder, const std::string& fileName, const std::string& path);

    void write(std::string_view bytes, const std::string& path);
    // The replacement takes the group and mode of the file it replaces (the group first,
    // since a change of group clears the set-id bits). False when the player may not give
    // it that group.
    bool takeModeAndGroupOf(const struct stat& old, const std::string& path);
    void flushAndClose(const std::string& path);
    // False when the folder does not let the player replace the file (a folder with the
    // sticky bit and a file of someone else's).
    bool renameOver(const std::string& fileName, const std::string& path);
    // Puts it in place under the name only if nothing is there yet; false when something is.
    bool linkAs(const std::string& fileName, const std::string& path);

private:
    const FileFolder& folder_;
    std::string name_;
    FileDescriptor file_;
    bool renamed_ = false;
};

} // namespace files
