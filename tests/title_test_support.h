// Helpers of the title tests: whole files as bytes, the names in a folder, and the
// characters of a stretch of text cells.
#pragma once
#include "platform/screen/text_screen.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the entries in a folder, hidden ones included.
inline std::set<std::string> folderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline void putFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The characters of `length` cells from (row, column) on, within the row.
inline std::string cellsText(const TextScreen& text, int row, int column, int length) {
    std::string characters;
    for (int c = column; c < column + length && c <= TextScreen::columns; ++c) {
        characters += static_cast<char>(text.cell(row, c).character);
    }
    return characters;
}
