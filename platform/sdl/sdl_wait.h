// The window's wait for events without a fixed step: SDL's queue first, then the
// display's connection watched together with a wake descriptor until something arrives,
// the time is up, or an event is posted from another thread (a quit signal's, by the
// signal waker of sdl_signal_wake.h). Where the display has no connection to watch (not
// X11), SDL's own wait stands in, which such a post wakes as well.
#pragma once
#include "platform/host.h"
#include <SDL.h>
#include <optional>

namespace sdlWait {

// The descriptor of the window's display connection, or -1 where there is none to watch;
// from then on a quit posted from any thread ends the wait.
int displayConnection(SDL_Window* window);

// Waits at most span for an event; returns early when one is waiting in SDL's queue, when
// something arrives on the connection or is posted, and at wake(). Precise to well under
// a millisecond when nothing comes. Takes the first event that is waiting then, if any.
std::optional<SDL_Event> waitAtMost(int connection, host::Nanoseconds span);

// Reads what the display sent into SDL's queue, unless it was read less than a
// millisecond ago: a game that looks at the keyboard, draws and then waits reads it
// once. Every wait reads it first, so nothing waits behind a sleep.
void readDisplay();

// Ends the current or next wait at once; safe from a signal handler and from any thread.
void wake();

} // namespace sdlWait
