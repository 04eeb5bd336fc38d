// Keeps the X11 display from ending the program over requests on windows that have gone
// away, and turns the game's window vanishing from outside into a quit.
#pragma once
#include <SDL.h>

// Called once, before SDL starts its video: SDL keeps the handler it finds and puts it
// back when it closes its displays, which is when a late error still arrives.
void tolerateVanishedX11Windows();

// Called once the game's window is open. When that window is destroyed from outside (a
// tool that destroys rather than asks, a crashing window manager) an SDL_QUIT event is
// raised, so the game ends as on any quit; when the connection to the X server is cut
// (the client killed, the server gone) the program ends at once with status 0, a title
// announced stored first. Does nothing where the window is not an X11 one.
void quitWhenX11WindowVanishes(SDL_Window* window);

// Whether the game's window is known to be gone (destroyed from outside): closing it
// would wait for ever for news of a window that no longer exists.
bool x11WindowGone();
