// Operations of the host that runs the game: time, waiting, events and presenting, what
// its display and devices can do, and its beep.
// Implemented twice and chosen when linking: platform/window/host_core for the real
// window (platform/sdl) and the browser page (platform/web), each of which defines the
// host core's backend operations, and platform/scripted (a virtual clock and scripted
// input for the tests). The services call these; the game never does.
// A quit (the window closed, Ctrl+C, a signal) is pending from the moment the host hears
// of it: every operation below that pumps or draws then throws QuitRequest.
#pragma once
#include <cstdint>
#include <functional>

namespace host {

using Nanoseconds = std::int64_t;

struct LocalTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// The one time source of the run: monotonic nanoseconds (the host core) or virtual ones.
Nanoseconds now();

// Lets time pass until the deadline; pumps events and presents meanwhile. Returns at
// once when the deadline is less than about a millisecond ahead. Called by the pacer
// (busyWait and its phases) and the music player's waits.
void waitUntil(Nanoseconds deadline);

// Blocks until the host has queued at least one more key; called by Keyboard when a
// read finds the queue empty.
void waitForInput();

// Pumps pending events into the services and presents if a frame is due; never waits.
// Called by readStatus so it sees the newest buttons and position.
void poll();

// As poll, called by pollKey before it looks at the queue; a host may take a game that
// keeps finding no key as one waiting for a key.
void pollKeys();

// Cheap notice from the drawing operations that the picture changed; pumps events and
// presents only if a frame is overdue, so a long drawing still hears a quit.
void drawn();

// The local time of day, for secondsSinceMidnight.
LocalTime localTime();

// Whether a pointing device is there; asked by every mouse driver call that would reach it.
bool pointerAvailable();

// Whether the display has the 640 x 480 16-colour mode; asked by enterGraphicsMode.
bool graphicsModeAvailable();

// Whether the text screen can show blinking colours; asked by the text screen's setColour.
bool blinkAvailable();

// Sounds the short beep of the line editing; called by the keyboard for a refused key.
void beep();

// The title files changed: makes the change durable where the host's storage needs more
// than the file's own writing (the browser's), and returns once the storage has
// confirmed it; throws PlatformError when it cannot. Called by the file service after
// each title file write.
void makeTitleFilesDurable();

// A title announced and not yet written is stored however the program ends. A quit
// stores it while unwinding; a host whose program can end without unwinding (the window
// host when its display is lost) makes the store held here first, once, touching
// neither the display nor the window. The crowning holds its store (which never throws)
// through the star frame and then lets go of it (nullptr).
void holdStoreForSuddenEnd(const std::function<void()>* store);

} // namespace host
