// The replay's folder: mkdtemp under TMPDIR (or /tmp), the recorded title files put in.
#include "platform/recording/replay_folder.h"
#include "platform/recording/title_file_set.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <unistd.h>

namespace recording {

namespace {
// Makes a uniquely named folder, fills it with the recorded title files and removes it again on
// destruction.
std::filesystem::path temporaryFolder() {
    const char* given = std::getenv("TMPDIR");
    return given != nullptr && given[0] != '\0' ? std::filesystem::path(given) : "/tmp";
}
} // namespace

ReplayFolder::ReplayFolder(const TitleFileSet& files) {
    std::string pattern = (temporaryFolder() / "vlorp-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // folder's real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw RecordingError("cannot make a folder for the replay's title files in " +
                             temporaryFolder().string() + ": " + std::strerror(errno));
    }
    path_ = pattern;
    try {
        putTitleFiles(path_, files);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a half-filled
        // folder is removed here.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        throw;
    }
}

ReplayFolder::~ReplayFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace recording
