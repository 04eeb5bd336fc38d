// Reading a small file: at most a given number of bytes, and only from a regular file.
// A folder, a FIFO or a device in the file's place is a failure and is never opened, so
// a read can neither block the program nor fill its memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace files {

// The first `limit` bytes of the file (all of a shorter one), through its links; nothing
// when there is no file of that name. Throws PlatformError naming the file otherwise.
std::optional<std::string> readFileStart(const std::string& fileName, std::size_t limit);

// The whole of a file of at most `limit` bytes, as readFileStart; a longer file is a
// failure too.
std::optional<std::string> readSmallFile(const std::string& fileName, std::size_t limit);

} // namespace files
