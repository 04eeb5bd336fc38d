// Putting a new file in place only where no file of that name is yet: the shipped title
// files copied into the player's folder, and each picture under a number not taken. The
// file appears whole or not at all, and never lands on what is there, a link included.
#pragma once
#include <string>
#include <string_view>

namespace files {

// Creates the file with the bytes; false when something of that name is already there.
// Throws PlatformError naming the file on any other failure.
bool createFileIfMissing(const std::string& fileName, std::string_view bytes);

} // namespace files
