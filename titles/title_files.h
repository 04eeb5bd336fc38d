// The two title-holder files, demi.hi (the Lord) and god.hi (the King), in the working
// directory: one name each, written as a quoted line. Failures throw PlatformError.
#pragma once
#include <string>
#include <string_view>

struct TitleHolders {
    std::string lordName;
    std::string kingName;
};

inline constexpr const char* lordFile = "demi.hi";
inline constexpr const char* kingFile = "god.hi";

// Reads demi.hi, then god.hi; god.hi is not opened when demi.hi fails.
TitleHolders readTitleHolders();
// The first field of the file, from at most its first 64 KiB; only a regular file is read.
std::string readTitleHolderName(const std::string& fileName);
// Replaces the file with the quoted name and CR LF: the file a symbolic link ends at, in
// its own folder; in place when that folder is closed to the player. Never over a file
// the player may not write, nor over anything but a regular file.
void writeTitleHolderName(const std::string& fileName, std::string_view name);
