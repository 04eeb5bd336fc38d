// The choice of the title files' folder and the copies of the shipped title files, put
// in place through the file service as every title file is.
#include "platform/startup/data_folder.h"
#include "platform/files/durability.h"
#include "platform/files/file_creating.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_replacing.h"
#include "platform/startup/file_failures.h"
#include "platform/startup/shown_text.h"
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {
// A shipped title file is one short line; anything larger is not one.
constexpr std::size_t shippedFileLimit = 4096;

// Looks at a link itself and not at its target, so a dangling link counts as present. A failed
// look counts as absent. The && matters: error is read only after the call that sets it.
bool present(const fs::path& file) {
    std::error_code error;
    return fs::symlink_status(file, error).type() != fs::file_type::not_found && !error;
}

// Throws instead of returning an empty text, so a caller that gets past this call has the content
// to write.
std::string shippedContent(const std::optional<fs::path>& shipped, const std::string& name) {
    if (!shipped) {
        throw DesktopError("the shipped title files are not installed");
    }
    const fs::path file = *shipped / name;
    const std::optional<std::string> content =
        throughFileService([&] { return files::readSmallFile(file.string(), shippedFileLimit); });
    if (!content) {
        throw DesktopError("the shipped title file " + file.string() + " is missing");
    }
    return *content;
}
} // namespace

// The given folder wins, then the current one, then "vlorp" under the data home. A single title
// file is enough to choose the current folder, whereas findShippedFolder wants them all.
DataFolder chooseDataFolder(const std::optional<std::string>& given, const fs::path& current,
                            const Environment& environment, const TitleFileNames& titleFiles) {
    if (given) {
        std::error_code error;
        // With an error code the test returns false instead of throwing, so a path that cannot be
        // examined gets the same message as a missing one.
        if (!fs::is_directory(*given, error)) {
            throw DesktopError("--data-dir: no such folder: " + shownText(*given));
        }
        // Made absolute so that a later change of the working directory cannot redirect it.
        return DataFolder{fs::absolute(*given), FolderKind::given};
    }
    for (const std::string& name : titleFiles) {
        if (present(current / name)) {
            return DataFolder{current, FolderKind::current};
        }
    }
    return DataFolder{dataHome(environment) / "vlorp", FolderKind::player};
}

// The first complete candidate wins, so their order is their priority.
std::optional<fs::path> findShippedFolder(const std::vector<fs::path>& candidates,
                                          const TitleFileNames& titleFiles) {
    for (const fs::path& folder : candidates) {
        bool complete = true;
        for (const std::string& name : titleFiles) {
            std::error_code error;
            // Once one name fails, && skips the remaining look-ups for this folder.
            complete = complete && fs::is_regular_file(folder / name, error);
        }
        if (complete) {
            return folder;
        }
    }
    return std::nullopt;
}

// Only the player's own folder is made and filled; a given or current folder is left as it is.
// Files already present are kept, and shipped is consulted only when one is absent, so a filled
// folder needs no shipped files.
void prepareDataFolder(const DataFolder& folder, const std::optional<fs::path>& shipped,
                       const TitleFileNames& titleFiles) {
    if (folder.kind != FolderKind::player) {
        return;
    }
    std::error_code error;
    // A folder that already exists is not an error here.
    fs::create_directories(folder.path, error);
    if (error) {
        throw DataFolderError("cannot make the data folder " + shownText(folder.path.string()) +
                              ": " + error.message());
    }
    for (const std::string& name : titleFiles) {
        if (!present(folder.path / name)) {
            const std::string content = shippedContent(shipped, name);
            throughFileService(
                [&] { return files::createFileIfMissing((folder.path / name).string(), content); });
        }
    }
}

// Unlike prepareDataFolder, this writes into every kind of folder and replaces files that are
// present. The preparation comes first so that the player's folder exists before anything is
// replaced in it.
void resetTitleFiles(const DataFolder& folder, const std::optional<fs::path>& shipped,
                     const TitleFileNames& titleFiles) {
    prepareDataFolder(folder, shipped, titleFiles);
    for (const std::string& name : titleFiles) {
        const std::string content = shippedContent(shipped, name);
        throughFileService([&] { files::replaceFile((folder.path / name).string(), content); });
    }
    // Called once for all the files, and reached only if no replacement threw.
    throughFileService([] { files::makeDurable(); });
}

} // namespace desktop
