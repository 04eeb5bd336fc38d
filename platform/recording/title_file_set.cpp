// The title files read into a recording's set and written back out of one.
#include "platform/recording/title_file_set.h"
#include <fstream>
#include <system_error>

namespace recording {

TitleFileSet readTitleFiles(const std::filesystem::path& folder,
                            const std::vector<std::string>& names) {
    TitleFileSet files;
    for (const std::string& name : names) {
        TitleFile file;
        file.name = name;
        std::error_code error;
        const std::filesystem::path path = folder / name;
        if (std::filesystem::is_regular_file(path, error)) {
            std::ifstream in(path, std::ios::binary);
            if (in) {
                file.present = true;
                file.bytes.resize(largestTitleFile);
                in.read(file.bytes.data(), static_cast<std::streamsize>(largestTitleFile));
                file.bytes.resize(static_cast<std::size_t>(in.gcount()));
            }
        }
        files.push_back(std::move(file));
    }
    return files;
}

void putTitleFiles(const std::filesystem::path& folder, const TitleFileSet& files) {
    for (const TitleFile& file : files) {
        const std::filesystem::path path = folder / file.name;
        std::error_code error;
        std::filesystem::remove(path, error);
        if (!file.present) {
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        if (!out) {
            throw RecordingError("cannot write the recorded " + file.name + " into " +
                                 folder.string());
        }
    }
}

} // namespace recording
