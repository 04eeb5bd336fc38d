// Typed text arrives as UTF-8; the game's keys are characters of code page 437. This
// turns the one into the other, dropping what the code page cannot hold.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The code page 437 character of a Unicode code point, or 0 when it has none. Only the
// printable characters map: the code page's pictures at 1 to 31 and 127 stand for
// control keys, so typing them would act as Enter, Backspace or Esc.
std::uint8_t fromCodePoint(char32_t codePoint);

// The characters of a UTF-8 text in code page 437, in order; characters the code page
// cannot hold and malformed sequences are left out.
std::string fromUtf8(std::string_view utf8);

} // namespace cp437
