// The pending quit of the game's window: every signal that would end the program sets it
// from a handler that does nothing else, the host's own events (the close button) set
// it too, and the host's pump and drawing check look at it.
#pragma once

// Takes the signals; called once by main, first of all, so that nothing the program
// does before its window (nor SDL, which keeps a handler it finds) ends it by a signal.
// Every signal whose default action ends a program and that comes from outside it is a
// quit, also one the program was started with ignored (a background job's SIGINT).
// SIGPIPE and SIGXFSZ are ignored: the write they come from fails instead (on standard
// error the words are dropped; a file's write reports its failure). A fault of the
// program itself (SIGSEGV, SIGABRT and the like) still ends it.
void catchQuitSignals();
// A quit is asked for; the next pump or drawing check ends the run.
void requestQuit();
// Whether a quit is pending; one atomic load, cheap enough for every drawing operation.
bool quitPending();
