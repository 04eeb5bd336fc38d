// Keyboard events into the game's type-ahead queue: typed text as code page 437
// characters, Enter, Backspace, Esc and Tab from key presses, other keys without a
// character as their PC scan code. Key repeat arrives as more presses, as on the PC.
#pragma once
#include <SDL.h>

class Keyboard;

// What a key press asks of the host besides typing.
enum class KeyAction { none, toggleFullscreen, toggleMute, savePicture };

// Queues the characters of an SDL text event.
void queueTypedText(Keyboard& keyboard, const char* utf8);
// Queues the key of a key press when it types no text. Alt+Enter is not queued: it asks
// for the fullscreen switch, Ctrl+M for the sound, F12 for a picture. Ctrl+C and Ctrl+Q
// throw QuitRequest.
KeyAction queueKeyPress(Keyboard& keyboard, const SDL_KeyboardEvent& press);
