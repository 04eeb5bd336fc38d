// Replacing a small file's whole content. The new content goes into a temporary file
// beside the old one, which is flushed to disk and renamed over it: a crash or a full
// disk never leaves an empty or half-written file, a failure keeps the old one, and the
// next write removes what a killed one left. A symbolic link stays a link: the file it
// ends at is the one replaced, in its own folder, keeping its mode and group. A file in a
// folder the player may not write (a shared scores folder) is written in place instead,
// a file the player may not write is never replaced, and writes in one folder wait for
// each other.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace files {

// Each step of a write, in the order it is taken. A replaced file goes through the steps
// up to folderFlushed; a file written in place (its folder is closed to the player, or the
// replacement could not carry the file's group) takes the last three instead.
enum class WriteStep {
    folderLocked,
    leftoversRemoved,
    temporaryCreated,
    contentWritten,
    modeAndGroupKept,
    temporaryFlushed,
    renamedIntoPlace,
    folderFlushed,
    recordWritten,
    fileTruncated,
    fileFlushed,
};

// Replaces the file's content with the bytes; throws PlatformError naming the file.
void replaceFile(const std::string& fileName, std::string_view bytes);

// The same write, calling afterStep (when given) after each step, for a caller that must
// see each step happen.
void replaceFileStepByStep(const std::string& fileName, std::string_view bytes,
                           const std::function<void(WriteStep)>& afterStep);

} // namespace files
