// The page's operations as the web host calls them: the queue of what the player did,
// the canvas, the pointer's look, the sleeps that let the browser run, the title-file
// storage and the notice at the end. Each is one call into the page's script.
#pragma once
#include <cstdint>
#include <string>

namespace page {

// One thing the player or the page did, as the page queued it.
enum class EventKind {
    none = 0,
    key = 1,
    pointerMove = 2,
    pointerDown = 3,
    pointerUp = 4,
    focusLost = 5,
    resized = 6,
    tap = 7 // a touch where the page offers it as any key
};
struct Event {
    EventKind kind = EventKind::none;
    int a = 0;          // key: the typed code point; pointer: x, or the button bit on release
    int b = 0;          // key: modifier flags; pointer: y
    int c = 0;          // pointer press: the button bit
    char code[32] = {}; // key: the key's place
};
inline constexpr int ctrlFlag = 1;
inline constexpr int metaFlag = 2;
inline constexpr int numLockFlag = 4;
inline constexpr int altFlag = 8;
inline constexpr int repeatFlag = 16;

// The oldest queued event, or false when none is waiting.
bool takeEvent(Event& event);
// The page's size in device pixels.
void pageSize(int& width, int& height);
// Gives the canvas the enlarged image's size and puts it on the picture's part of the
// page (device pixels).
void placeCanvas(int x, int y, int width, int height, int imageWidth, int imageHeight);
// Shows parts of the enlarged image (RGBA bytes, imageWidth x imageHeight) on the canvas:
// count rectangles, each x, y, width and height in the image; the base size is the
// screen's own (640 x 480 or 640 x 400).
void putParts(const std::uint32_t* pixels, int imageWidth, int imageHeight, const int* parts,
              int count, int baseWidth, int baseHeight);
// Hides the pointer, or shows the arrow (0xAARRGGBB pixels) with its hot spot.
void setCursor(bool shown, const std::uint32_t* pixels, int width, int height, int hotX, int hotY);
// Lets the browser run for about this many milliseconds; a key or a click ends it early.
void sleep(int milliseconds);
// From now on the page may ask the host for sound.
void audioReady();
// Whether the music is sounding: the page lets its sound output rest after a while of
// silence and wakes it for the next tune.
void setSounding(bool sounding);
// The program has ended: the page says so and offers to start again.
void showEnd(const char* message);
// What the game waits for from the keyboard (a KeyWait's number): the page offers keys
// for it on a device without a keyboard.
void setKeyWait(int wait);

// The recording the player chose to replay when the page was loaded, once; empty when
// the page plays.
std::string takeReplay();
// The recording of the run that has ended, for the page's "Save the recording".
void offerRecording(const std::string& bytes);

} // namespace page
