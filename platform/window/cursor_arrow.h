// The pointer's arrow, of our own drawing: a white arrow with a black outline, its tip
// the hot spot, as 32-bit pixels for a hardware cursor, enlarged by whole multiples.
#pragma once
#include <cstdint>
#include <vector>

namespace window {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, row by row; 0 is transparent
};

inline constexpr std::uint32_t cursorOutline = 0xFF000000u;
inline constexpr std::uint32_t cursorFill = 0xFFFFFFFFu;

// The arrow with each of its pixels drawn as scale x scale pixels (scale at least 1).
CursorImage arrowCursor(int scale);

} // namespace window
