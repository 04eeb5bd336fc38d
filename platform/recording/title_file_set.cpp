// The title files read into a recording's set and written back out of one, through the
// file service.
#include "platform/recording/title_file_set.h"
#include "platform/errors.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_replacing.h"
#include <system_error>

namespace recording {

// The set gets one entry for each name, in the order given and with repeats kept, so a file that
// cannot be read still holds its place in the list.
TitleFileSet readTitleFiles(const std::filesystem::path& folder,
                            const std::vector<std::string>& names) {
    TitleFileSet files;
    for (const std::string& name : names) {
        TitleFile file;
        file.name = name;
        try {
            // An empty result and a PlatformError end alike, with only the name set; other
            // exceptions reach the caller.
            if (std::optional<std::string> bytes =
                    files::readFileStart((folder / name).string(), largestTitleFile)) {
                file.present = true;
                file.bytes = std::move(*bytes);
            }
        } catch (const PlatformError&) {
            // Something the game cannot read either: for the recording, no file.
        }
        files.push_back(std::move(file));
    }
    return files;
}

// Files are put one at a time, so when one is refused, those before it stay in the folder.
void putTitleFiles(const std::filesystem::path& folder, const TitleFileSet& files) {
    for (const TitleFile& file : files) {
        if (!file.present) {
            continue;
        }
        const std::filesystem::path path = folder / file.name;
        std::error_code error;
        // The link itself is looked at, so a link that leads nowhere counts as there too. A status
        // that cannot be found out is not not_found either, and is refused.
        if (std::filesystem::symlink_status(path, error).type() !=
            std::filesystem::file_type::not_found) {
            throw RecordingError("cannot put the recorded " + file.name + " into " +
                                 folder.string() + ": one is there already");
        }
        try {
            files::replaceFile(path.string(), file.bytes);
        } catch (const PlatformError& failure) {
            throw RecordingError(failure.what());
        }
    }
}

} // namespace recording
