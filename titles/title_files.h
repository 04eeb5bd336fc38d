// The two title-holder files, demi.hi (the Lord) and god.hi (the King), in the working
// directory: one name each, written as a quoted line. They are read and written through
// the file service; failures throw PlatformError.
#pragma once
#include "platform/files/file_replacing.h"
#include <functional>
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
// Replaces the file with the quoted name and CR LF, as the file service replaces a file
// (the file a symbolic link ends at, in its own folder; in place when that folder is
// closed to the player; never over a file the player may not write, nor over anything
// but a regular file), and makes the change last.
void writeTitleHolderName(const std::string& fileName, std::string_view name);
// The same write, calling afterStep (when given) after each of the file service's steps.
void writeTitleHolderNameStepByStep(const std::string& fileName, std::string_view name,
                                    const std::function<void(files::WriteStep)>& afterStep);
