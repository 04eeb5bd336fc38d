// Where a file is written: the end of its chain of symbolic links, as a folder and a name
// in it, so that a link stays a link and the file it ends at is replaced in its own folder.
#pragma once
#include <string>

namespace files {

struct FilePlace {
    std::string folder; // "." for a name without a folder part
    std::string name;

    // The folder and the name joined, for messages.
    std::string path() const { return folder + "/" + name; }
};

// The folder part and the name of the path as it is written, no link followed.
FilePlace placeAsWritten(const std::string& fileName);

// Follows the file's symbolic links, each relative one from the folder of its link, to
// the file they end at; a name that does not exist yet is its own place, and so is the
// missing file a link points to. Links in a circle fail, naming the file.
FilePlace placeOfFile(const std::string& fileName);

} // namespace files
