// Leftovers are found by their names only: the hidden temporary name, and the name of the
// file followed by ".tmp-" and the digits and dashes of a process and a count.
#include "platform/files/leftovers.h"
#include "platform/errors.h"
#include "platform/files/file_place.h"
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace files {

namespace {
constexpr std::string_view leftoverMark = ".tmp-"; // earlier writes named theirs so
constexpr std::string_view processAndCount = "0123456789-";
} // namespace

std::string temporaryNameOf(const std::string& name) {
    return "." + name + ".new";
}

void removeLeftovers(const FileFolder& folder, const std::string& name) {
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
            entryName.find_first_not_of(processAndCount, stem.size()) == std::string_view::npos) {
            ::unlinkat(folder.descriptor(), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

void removeLeftoversOf(const std::string& fileName) {
    try {
        const FilePlace place = placeOfFile(fileName);
        FileFolder folder(place.folder);
        if (folder.tryLock()) {
            removeLeftovers(folder, place.name);
        }
    } catch (const PlatformError&) {
        // A folder that cannot be opened or links that lead nowhere: nothing to remove.
    }
}

} // namespace files
