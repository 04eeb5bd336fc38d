// The two writers of a title file, for tests that hold both to the same guarantees: the
// ceremony's, which writes the new holder's name, and --reset-titles, which puts the
// shipped file back (here a shipped file holding the same name, written just before).
#pragma once
#include "platform/errors.h"
#include "platform/startup/data_folder.h"
#include "tests/title_test_support.h"
#include "titles/title_files.h"
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A folder of shipped title files of its own, outside the folder under test, removed
// again at the end.
class ShippedTitleFiles {
public:
    ShippedTitleFiles() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("vlorp-shipped-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ShippedTitleFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ShippedTitleFiles(const ShippedTitleFiles&) = delete;
    ShippedTitleFiles& operator=(const ShippedTitleFiles&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Puts the shipped file holding the name back in the file's place, as --reset-titles
// does in a folder given with --data-dir. Its failures are told as the game's own.
inline void resetTitleFileTo(const std::string& fileName, const std::string& name) {
    const std::filesystem::path file(fileName);
    const ShippedTitleFiles shipped;
    putFile(shipped.path() / file.filename(), "\"" + name + "\"\r\n");
    const desktop::DataFolder folder{std::filesystem::absolute(file).parent_path(),
                                     desktop::FolderKind::given};
    try {
        desktop::resetTitleFiles(folder, shipped.path(), {file.filename().string()});
    } catch (const desktop::DesktopError& error) {
        throw PlatformError(error.what());
    }
}

struct TitleWriter {
    const char* label;
    void (*write)(const std::string& fileName, const std::string& name);
};

inline const TitleWriter titleWriters[] = {
    {"the ceremony's write", [](const std::string& fileName,
                                const std::string& name) { writeTitleHolderName(fileName, name); }},
    {"the reset", resetTitleFileTo},
};
