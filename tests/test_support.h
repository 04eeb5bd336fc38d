// Helpers shared by the tests: reading back the text of a row on either screen, and a
// temporary working folder for the title files.
#pragma once
#include "platform/screen/font.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include <filesystem>
#include <random>
#include <string>

// The characters of a row of the 80 x 25 text screen, trailing blanks dropped.
inline std::string textRow(const TextScreen& text, int row) {
    std::string line;
    for (int column = 1; column <= TextScreen::columns; ++column) {
        line += static_cast<char>(text.cell(row, column).character);
    }
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The characters of a row of the 80 x 30 grid on the graphics screen, read back from the
// pixels by matching each cell's lit pixels against the font; '?' where nothing matches.
inline std::string graphicsTextRow(const GraphicsScreen& graphics, int row) {
    std::string line;
    for (int column = 1; column <= TextScreen::columns; ++column) {
        Glyph cell{};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (graphics.pixel((column - 1) * 8 + x, (row - 1) * 16 + y) != 0) {
                    cell[y] = static_cast<std::uint8_t>(cell[y] | (0x80 >> x));
                }
            }
        }
        char found = '?';
        for (int code = 32; code < 127; ++code) {
            if (fontGlyphs[code] == cell) {
                found = static_cast<char>(code);
                break;
            }
        }
        line += found;
    }
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Makes a fresh folder the working directory for the life of the object.
class TemporaryFolder {
public:
    TemporaryFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("vlorp-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TemporaryFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
