// Every signal that would end the program, as a quit: their handler raises the pending
// quit (platform/window/quit_flag.h) and wakes the window's wait, and does nothing else.
#pragma once

// Takes the signals; called once by main, first of all, so that nothing the program
// does before its window (nor SDL, which keeps a handler it finds) ends it by a signal.
// Every signal whose default action ends a program and that comes from outside it is a
// quit, also one the program was started with ignored (a background job's SIGINT).
// SIGPIPE and SIGXFSZ are ignored: the write they come from fails instead (on standard
// error the words are dropped; a file's write reports its failure). A fault of the
// program itself (SIGSEGV, SIGABRT and the like) still ends it.
void catchQuitSignals();
// A descriptor that becomes readable whenever one of the signals came (a byte each), for
// a host whose wait must wake for it; -1 before catchQuitSignals.
int quitSignalDescriptor();
