// The pending quit of the game's window: SIGINT and SIGTERM set it from a handler that
// does nothing else, the host's own events (the close button) set it too, and the host's
// pump and drawing check look at it.
#pragma once

// Takes SIGINT and SIGTERM from SDL; called once by main, before the window opens.
void catchQuitSignals();
// A quit is asked for; the next pump or drawing check ends the run.
void requestQuit();
// Whether a quit is pending; one atomic load, cheap enough for every drawing operation.
bool quitPending();
