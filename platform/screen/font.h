// The 8 x 16 character set of both screens, built into the program from the font
// under platform/screen/font. Each glyph is 16 rows of 8 pixels, the most significant bit leftmost.
#pragma once
#include <array>
#include <cstdint>

using Glyph = std::array<std::uint8_t, 16>;

// Glyphs by code page 437 character code; code 0 is blank.
extern const std::array<Glyph, 256> fontGlyphs;
