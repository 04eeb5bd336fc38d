// Operations of the host that runs the game: time, waiting, events and presenting.
// Implemented twice and chosen when linking: platform/sdl (the real window, the
// monotonic clock, the audio device) and platform/scripted (a virtual clock and
// scripted input for the tests). The services call these; the game never does.
#pragma once
#include <cstdint>

struct Platform;

namespace host {

using Nanoseconds = std::int64_t;

struct LocalTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// The one time source of the run: monotonic nanoseconds (the SDL host) or virtual ones.
Nanoseconds now();

// Lets time pass until the deadline; pumps events and presents meanwhile. Returns at
// once when the deadline is less than about a millisecond ahead. Called by busyWait,
// the music player's waits and the star frame's pacing.
void waitUntil(Nanoseconds deadline);

// Blocks until the host has queued at least one more key; called by Keyboard when a
// read finds the queue empty. Throws QuitRequest when the player closes the window.
void waitForInput();

// Pumps pending events into the services and presents if a frame is due; never waits.
// Called by pollKey and readStatus so they see the newest keys and position.
void poll();

// Cheap notice from the drawing operations that the picture changed; presents only if
// a frame is overdue.
void drawn();

// The local time of day, for secondsSinceMidnight.
LocalTime localTime();

// Whether a pointing device is there; asked once per run by the mouse's reset.
bool pointerAvailable();

// The title files changed: makes the change durable where the host's storage needs more
// than the file's own writing (the browser's), and returns once the storage has
// confirmed it; throws PlatformError when it cannot. Called after each title file write.
void makeTitleFilesDurable();

} // namespace host
