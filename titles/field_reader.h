// The field reader of the title files: the first field of a file's raw bytes, quoted or
// unquoted, which is the name demi.hi or god.hi holds.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The first field of the bytes, or nothing when they hold no field (no bytes, or blanks
// only, before the end of the file). The byte 0x1A ends the file wherever it stands.
std::optional<std::string> readFirstField(std::string_view bytes);
