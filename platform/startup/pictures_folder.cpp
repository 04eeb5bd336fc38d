// Reading XDG_PICTURES_DIR="..." from user-dirs.dirs (a quoted path, absolute or
// starting with $HOME/), and the rule's order of folders.
#include "platform/startup/pictures_folder.h"
#include "platform/files/file_reading.h"
#include "platform/startup/file_failures.h"
#include <system_error>

namespace desktop {

namespace {
// The name has to start its line: a commented or indented entry does not match and is passed over.
constexpr std::string_view key = "XDG_PICTURES_DIR=";
constexpr std::string_view homePrefix = "$HOME";
constexpr std::size_t userDirsLimit = 64 * 1024;
constexpr const char* picturesUnderHome = "Pictures";
} // namespace

// Reads every line instead of stopping at the first match, so the last well-formed absolute entry
// decides, even when it takes back an earlier folder by naming the home folder.
std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirs,
                                                      const std::string& home) {
    std::optional<std::filesystem::path> found;
    std::size_t at = 0;
    while (at < userDirs.size()) {
        // The last line may have no newline; find then gives npos, which min turns into the end of
        // the text.
        const std::size_t end = std::min(userDirs.find('\n', at), userDirs.size());
        std::string_view line = userDirs.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(key)) {
            continue;
        }
        line.remove_prefix(key.size());
        // A single quote mark would be both front and back, so at least two characters are needed
        // before both ends are cut off.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
            continue;
        }
        std::string value(line.substr(1, line.size() - 2));
        if (value.starts_with(homePrefix)) {
            value = home + value.substr(homePrefix.size());
        }
        if (!std::filesystem::path(value).is_absolute()) {
            continue;
        }
        const std::filesystem::path folder = std::filesystem::path(value).lexically_normal();
        const std::filesystem::path homeFolder = std::filesystem::path(home).lexically_normal();
        // With home /home/p, "$HOME", "$HOME/" and "$HOME/." normalise to /home/p or /home/p/, and
        // the two comparisons catch both spellings.
        found = folder == homeFolder || folder == homeFolder / ""
                    ? std::nullopt
                    : std::optional<std::filesystem::path>(folder);
    }
    return found;
}

std::filesystem::path picturesFolder(const Environment& environment,
                                     const std::filesystem::path& withoutHome) {
    std::error_code error;
    // The error_code overload keeps a folder that cannot be examined from throwing: it counts as
    // not usable and the next choice is tried.
    const auto usable = [&](const std::optional<std::filesystem::path>& folder) {
        return folder && folder->is_absolute() && std::filesystem::is_directory(*folder, error);
    };
    if (!environment.xdgPicturesDir.empty()) {
        const std::optional<std::filesystem::path> given =
            std::filesystem::path(environment.xdgPicturesDir).lexically_normal();
        if (usable(given)) {
            return *given;
        }
    }
    // configHome stands inside the try because it throws when neither variable gives an absolute
    // path; the search then goes on below.
    try {
        const std::filesystem::path file = configHome(environment) / "user-dirs.dirs";
        const std::optional<std::string> userDirs =
            throughFileService([&] { return files::readSmallFile(file.string(), userDirsLimit); });
        if (userDirs) {
            const std::optional<std::filesystem::path> named =
                picturesFolderIn(*userDirs, environment.home);
            if (usable(named)) {
                return *named;
            }
        }
    } catch (const DesktopError&) {
        // An unreadable user-dirs.dirs names no folder, and a home that cannot be named
        // has no config folder either.
    }
    // An unset HOME gives an empty path, which is not absolute and so ends at withoutHome.
    const std::filesystem::path home = std::filesystem::path(environment.home).lexically_normal();
    if (!home.is_absolute()) {
        return withoutHome;
    }
    if (usable(home / picturesUnderHome)) {
        return home / picturesUnderHome;
    }
    return home;
}

std::string shownFolder(const std::filesystem::path& folder, const std::string& home) {
    const std::filesystem::path homeFolder = std::filesystem::path(home).lexically_normal();
    // With home /home/p, /home/p/Pictures becomes "Pictures" and is shown as "~/Pictures"; /mnt/x
    // becomes "../../mnt/x", whose leading ".." shows it lies outside, so it is given in full. The
    // home folder itself becomes "." and is shown as "~".
    const std::filesystem::path relative = folder.lexically_normal().lexically_relative(homeFolder);
    if (home.empty() || !homeFolder.is_absolute() || relative.empty() ||
        *relative.begin() == "..") {
        return folder.string();
    }
    return relative == "." ? "~" : "~/" + relative.string();
}

} // namespace desktop
