// Making written files last where the host's storage needs more than the file's own
// flush: the browser's storage is told of the change and confirms it.
#pragma once

namespace files {

// Returns once the host's storage has taken the changes made so far; throws PlatformError
// when it cannot. Called after each write of a title file.
void makeDurable();

} // namespace files
