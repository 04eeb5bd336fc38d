// The pending quit of the run: set once a host hears of a quit (the window closed, a
// quit key, a signal that would end the program, from a handler that does nothing else),
// and looked at by every pump and drawing check, so that everything after it ends the run
// as well.
#pragma once

namespace quitFlag {

// A quit is asked for; safe in a signal handler.
void raise();
// Whether a quit is pending; one atomic load, cheap enough for every drawing operation.
bool pending();
// Throws QuitRequest when a quit is pending.
void check();
// Forgets a pending quit, for a run begun afresh in the same process (a test's child).
void clear();

} // namespace quitFlag
