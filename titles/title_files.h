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
// The first field of the file.
std::string readTitleHolderName(const std::string& fileName);
// Replaces the file with the quoted name and CR LF.
void writeTitleHolderName(const std::string& fileName, std::string_view name);
