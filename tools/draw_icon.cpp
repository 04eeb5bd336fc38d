// Draws the game's icon in its own colours: a Vlorp, the wide box of a target, flying
// in the day sky above the green ground, with the sun behind. draw_icon <size> <file>
// writes one square PNG of size x size pixels.
#include "platform/startup/environment.h"
#include "platform/startup/png_file.h"
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

namespace {
constexpr std::uint8_t skyColour = 9;
constexpr std::uint8_t sunColour = 14;
constexpr std::uint8_t groundColour = 10;
constexpr std::uint8_t treeColour = 2;
constexpr std::uint8_t vlorpColour = 12;

// Fractions of the icon's side, so every size shows the same picture.
constexpr double groundTop = 0.78;
constexpr double sunX = 0.78;
constexpr double sunY = 0.24;
constexpr double sunRadius = 0.15;
// A target is 50 x 16 pixels; the icon's box keeps that shape.
constexpr double vlorpLeft = 0.10;
constexpr double vlorpWidth = 0.80;
constexpr double vlorpTop = 0.40;
constexpr double vlorpHeight = vlorpWidth * 16 / 50;

std::vector<std::uint8_t> drawIcon(int size) {
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size) * size, skyColour);
    const auto at = [&](int x, int y) -> std::uint8_t& {
        return icon[static_cast<std::size_t>(y) * size + x];
    };
    const double side = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5) / side;
            const double py = (y + 0.5) / side;
            const double dx = px - sunX;
            const double dy = py - sunY;
            if (dx * dx + dy * dy <= sunRadius * sunRadius) {
                at(x, y) = sunColour;
            }
            if (py >= groundTop) {
                at(x, y) = py < groundTop + 0.04 ? treeColour : groundColour;
            }
        }
    }
    const int left = static_cast<int>(vlorpLeft * side);
    const int top = static_cast<int>(vlorpTop * side);
    const int right = static_cast<int>((vlorpLeft + vlorpWidth) * side) - 1;
    const int bottom = static_cast<int>((vlorpTop + vlorpHeight) * side) - 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            at(x, y) = vlorpColour;
        }
    }
    return icon;
}
} // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view given = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), size);
    if (argc != 3 || error != std::errc() || end != given.data() + given.size() || size < 16 ||
        size > 1024) {
        std::cerr << "usage: draw_icon <size from 16 to 1024> <file.png>\n";
        return 2;
    }
    try {
        const std::vector<std::uint8_t> icon = drawIcon(size);
        desktop::writePng(argv[2], size, size, icon.data());
    } catch (const desktop::DesktopError& failure) {
        std::cerr << "draw_icon: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
