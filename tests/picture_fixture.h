// Picture fixtures of the 640 x 480 grid of colour numbers, kept as run lengths under
// tests/fixtures/NAME.picture (one line per row; each run a letter for its colour, a for
// 0 to p for 15, then its length). A picture check compares the grid's hash with the
// pinned one, and when they differ names the first pixel that differs from the fixture.
// VLORP_REFRESH_FIXTURES=1 rewrites the fixture from the grid.
#pragma once
#include "platform/screen/graphics_screen.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::filesystem::path pictureFixturePath(const std::string& name) {
    const std::filesystem::path folder =
        std::getenv("VLORP_SOURCE_DIR") != nullptr
            ? std::filesystem::path(std::getenv("VLORP_SOURCE_DIR")) / "tests/fixtures"
            : std::filesystem::path(__FILE__).parent_path() / "fixtures";
    return folder / (name + ".picture");
}

inline std::string pictureRuns(const GraphicsScreen& graphics) {
    std::string text;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        int x = 0;
        while (x < GraphicsScreen::width) {
            const std::uint8_t colour = graphics.pixel(x, y);
            int length = 0;
            while (x < GraphicsScreen::width && graphics.pixel(x, y) == colour) {
                ++x;
                ++length;
            }
            text += static_cast<char>('a' + colour);
            text += std::to_string(length);
        }
        text += '\n';
    }
    return text;
}

// "" when the grid equals the runs, else the first differing pixel, row by row.
inline std::string firstPixelDifference(const std::string& runs, const GraphicsScreen& graphics) {
    std::istringstream in(runs);
    std::string line;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        if (!std::getline(in, line)) {
            return "the fixture ends before row " + std::to_string(y);
        }
        int x = 0;
        std::size_t i = 0;
        while (i < line.size()) {
            const int expected = line[i++] - 'a';
            std::size_t digits = 0;
            const int length = std::stoi(line.substr(i), &digits);
            i += digits;
            for (int k = 0; k < length && x < GraphicsScreen::width; ++k, ++x) {
                const int found = graphics.pixel(x, y);
                if (found != expected) {
                    return "first differing pixel at x " + std::to_string(x) + ", y " +
                           std::to_string(y) + ": expected colour " + std::to_string(expected) +
                           ", found " + std::to_string(found);
                }
            }
        }
    }
    return "";
}

// Checks the grid against the pinned hash; on a difference, says where from the fixture.
// Returns "" when the picture is as pinned (or the fixture was rewritten).
inline std::string pictureMismatch(const std::string& name, const GraphicsScreen& graphics,
                                   std::uint64_t hash, std::uint64_t pinnedHash) {
    const std::filesystem::path path = pictureFixturePath(name);
    if (std::getenv("VLORP_REFRESH_FIXTURES") != nullptr) {
        std::ofstream(path) << pictureRuns(graphics);
        return "";
    }
    if (hash == pinnedHash) {
        return "";
    }
    std::ifstream in(path);
    std::stringstream runs;
    runs << in.rdbuf();
    const std::string where = firstPixelDifference(runs.str(), graphics);
    return "the " + name + " picture changed: " +
           (where.empty() ? "its hash differs but the grid equals " + path.string() : where);
}
