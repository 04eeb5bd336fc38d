// The title files' own rules: a name is written as itself in quotes and CR LF, and read
// back as the first field of the file's first 64 KiB, which the file service reads from
// a regular file only; anything else in a title file's place (a folder, a FIFO, a
// device) is a failure and is never opened, so it can neither block the game nor fill
// its memory.
#include "titles/title_files.h"
#include "platform/errors.h"
#include "platform/files/durability.h"
#include "platform/files/file_reading.h"
#include "titles/field_reader.h"

namespace {

// Far more than any name the game writes; a first field longer than this is cut here.
constexpr std::size_t readLimit = 64 * 1024;

std::string titleFileBytes(std::string_view name) {
    std::string bytes;
    bytes.reserve(name.size() + 4);
    bytes += '"';
    bytes += name;
    bytes += "\"\r\n";
    return bytes;
}

} // namespace

TitleHolders readTitleHolders() {
    TitleHolders holders;
    holders.lordName = readTitleHolderName(lordFile);
    holders.kingName = readTitleHolderName(kingFile);
    return holders;
}

std::string readTitleHolderName(const std::string& fileName) {
    const std::optional<std::string> bytes = files::readFileStart(fileName, readLimit);
    if (!bytes) {
        throw PlatformError("cannot open " + fileName + ": there is no such file");
    }
    std::optional<std::string> field = readFirstField(*bytes);
    if (!field) {
        throw PlatformError("no name in " + fileName);
    }
    return std::move(*field);
}

void writeTitleHolderName(const std::string& fileName, std::string_view name) {
    writeTitleHolderNameStepByStep(fileName, name, {});
}

void writeTitleHolderNameStepByStep(const std::string& fileName, std::string_view name,
                                    const std::function<void(files::WriteStep)>& afterStep) {
    files::replaceFileStepByStep(fileName, titleFileBytes(name), afterStep);
    files::makeDurable();
}
