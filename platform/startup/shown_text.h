// Text from outside the program (an argument, a folder's name) as it is shown in a
// message: one line of printable text whatever bytes it holds.
#pragma once
#include <string>
#include <string_view>

namespace desktop {

// The text with its control characters, backslashes and bytes that are not UTF-8
// written as escapes the way C writes them ("\n", "\t", "\\", "\x1b"); printable
// UTF-8 is kept as it is.
std::string shownText(std::string_view text);

} // namespace desktop
