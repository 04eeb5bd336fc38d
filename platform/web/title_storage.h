// The title files in the browser's storage: a folder kept in IndexedDB (emscripten's
// IDBFS) that is the game's working directory, filled from the shipped files on the
// first visit.
#pragma once

namespace titleStorage {

// Loads the folder from the browser's storage, copies in each shipped title file that
// is missing there, and makes the folder the working directory. Without a storage the
// folder lives in memory only, and the first write of a title file then fails.
void open();
// Stores the folder's changes and waits until the storage has confirmed them; throws
// PlatformError when the storage is unavailable or full. Nothing to store before open (a
// replay, whose title files are its own).
void makeDurable();

} // namespace titleStorage
