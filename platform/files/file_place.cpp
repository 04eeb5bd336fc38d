// Following a file's symbolic links one by one, as the system would, to where it ends.
#include "platform/files/file_place.h"
#include "platform/files/system_calls.h"
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int linkHopLimit = 40;

std::string linkTarget(const std::string& link) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0) {
            failOnFile("read the link", link);
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The folder part of a path with its closing slash, or nothing.
std::string folderPartOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

FilePlace placeOfFile(const std::string& fileName) {
    std::string path = fileName;
    for (int hops = 0;; ++hops) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            break;
        }
        if (hops == linkHopLimit) {
            failOnFile("follow the links of", fileName, ELOOP);
        }
        const std::string target = linkTarget(path);
        path = target.starts_with('/') ? target : folderPartOf(path) + target;
    }
    return placeAsWritten(path);
}

FilePlace placeAsWritten(const std::string& fileName) {
    const auto slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        return {".", fileName};
    }
    FilePlace place{slash == 0 ? "/" : fileName.substr(0, slash), fileName.substr(slash + 1)};
    if (place.name.empty()) {
        failOnFile("write", fileName, EISDIR);
    }
    return place;
}

} // namespace files
