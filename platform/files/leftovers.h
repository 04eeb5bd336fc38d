// What writes cut short by a kill leave beside a file: its one hidden temporary file, and
// the temporary files that earlier games named after the file and their process. A write
// removes them before it makes its own; the start-up removes them too, so none waits for
// the next write of the same file.
#pragma once
#include "platform/files/file_folder.h"
#include <string>

namespace files {

// The one hidden name of a file's temporary file beside it, reused by every write.
std::string temporaryNameOf(const std::string& name);

// Removes the leftovers of the named file in the folder, whose lock the caller holds.
void removeLeftovers(const FileFolder& folder, const std::string& name);

// Removes the leftovers of the file, in the folder its links end in, unless another game
// holds that folder's lock (it may be writing the temporary file now): then they stay
// for a later clean-up. Never fails; what cannot be removed stays.
void removeLeftoversOf(const std::string& fileName);

} // namespace files
