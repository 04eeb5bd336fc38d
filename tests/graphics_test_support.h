// Helpers for the picture tests: a platform with the graphics screen shown, counting
// and collecting pixels, and a hash of the whole grid of colour numbers.
#pragma once
#include "platform/platform.h"
#include "platform/screen/graphics_screen.h"
#include "platform/scripted/scripted_host.h"
#include <cstdint>
#include <set>
#include <utility>

// A fresh platform with the graphics screen shown, for drawing that needs no clock.
struct Canvas {
    Canvas() { platform.display.enterGraphicsMode(); }

    Platform platform;
    GraphicsScreen& graphics = platform.graphics;
};

// A fresh run on the graphics screen with the scripted host's clock, which stands still
// while no virtual time passes. One at a time.
struct GraphicsRun : Canvas {
    ScriptedHost host{platform};
};

inline int countColour(const GraphicsScreen& graphics, std::uint8_t colour) {
    int count = 0;
    for (const std::uint8_t c : graphics.pixels()) {
        count += c == colour ? 1 : 0;
    }
    return count;
}

// The pixels of the colour as (dx, dy) offsets from a centre.
inline std::set<std::pair<int, int>> offsetsOf(const GraphicsScreen& graphics, std::uint8_t colour,
                                               int cx, int cy) {
    std::set<std::pair<int, int>> offsets;
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        for (int x = 0; x < GraphicsScreen::width; ++x) {
            if (graphics.pixel(x, y) == colour) {
                offsets.insert({x - cx, y - cy});
            }
        }
    }
    return offsets;
}

// 64-bit FNV-1a over the colour numbers, row by row.
inline std::uint64_t pictureHash(const GraphicsScreen& graphics) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t c : graphics.pixels()) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    return hash;
}
