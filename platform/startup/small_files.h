// Reading and writing the desktop start-up's small files: the settings, the shipped
// title holders. A replaced file is never seen half-written, and a file put in place
// "only when missing" never lands on a file that is already there.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The whole content of a regular file of at most `limit` bytes; empty when the file is
// missing. Throws DesktopError when it cannot be read, is no regular file or is larger.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t limit);

// Replaces the file atomically: a temporary file in the same folder (one hidden name,
// reused), flushed, renamed over it. On failure the old file stays as it was; throws
// DesktopError.
void replaceFile(const std::filesystem::path& file, std::string_view content);

// Puts the file in place only if no file of that name exists, atomically: an unnamed
// file linked in under the name. Returns false when a file was already there; throws
// DesktopError on any other failure.
bool createFileIfMissing(const std::filesystem::path& file, std::string_view content);

} // namespace desktop
