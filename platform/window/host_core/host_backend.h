// The operations each host implements once over its own window, page or device, for the
// host core: how it keeps time, how it hears events and sleeps, how it presents, what its
// keys and sound do. platform/sdl and platform/web each define them; the one linked in
// is the host of the program. The core calls them only while it is open, except clock.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/window/frame_start.h"
#include "platform/window/host_keys.h"
#include "platform/window/letterbox.h"

class HostCore;
struct Platform;

namespace backend {

// ---- Time ----
// The host's monotonic clock, with or without a host open; the core's clock is this less
// the stretches the game stood still.
host::Nanoseconds clock();
// A game busy this long without a wait gives the host a turn all the same (never for a
// host that hears its events without one).
extern const host::Nanoseconds longestBusy;

// ---- Events and waits ----
// Hands every pending event to core.hear, in order; never waits.
void hearEvents(HostCore& core);
// Lets time pass until wake (the core's clock) at most, handing an event that arrives
// meanwhile to core.hear and returning then; may return earlier still.
void waitForEvents(HostCore& core, host::Nanoseconds wake);

// ---- Presenting ----
// Where the picture stands, in the points the pointer's events use.
window::PictureRect picture();
// Draws and shows one frame, with blinking things in the given phase: what changed, or
// all of it when the host lost its picture (wholeFrame).
window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame);
// The pointer over the picture: hidden, or our arrow at this enlargement.
void showPointer(bool shown, int scale);

// ---- Keys ----
// The column of the host keys' table this host follows.
extern const hostKeys::Host keyColumn;
// Carries out a host key's full screen, sound or picture.
void act(hostKeys::Action action);

// ---- Sound ----
// Stops and resumes the sound device where it was, while the game stands still.
void pauseSound(bool paused);
// Whether the music sounds, when that changes.
void soundingChanged(bool sounding);
// What the game waits for from the keyboard, when that changes: a host without keys
// offers the ones it needs.
void keyWaitChanged(KeyWait wait);

// ---- What the host has ----
bool pointerAvailable();
// As host::makeTitleFilesDurable.
void makeTitleFilesDurable();

} // namespace backend
