// SIGINT (Ctrl+C in the terminal) and SIGTERM (a logout) as a quit: their handler
// raises the pending quit (platform/window/quit_flag.h) and does nothing else.
#pragma once

// Takes SIGINT and SIGTERM from SDL; called once by main, before the window opens.
void catchQuitSignals();
