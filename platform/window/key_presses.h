// Key presses and typed text as a host hears them, into the game's queue: the host's
// keys are decided by the table of host_keys.h; of the game's, a press that types a
// character gives its code page 437 character, Enter, Backspace, Esc and Tab give
// theirs, and other keys without a character give their PC scan code. Key repeat
// arrives as more presses, as on the PC.
#pragma once
#include "platform/window/host_keys.h"
#include <string_view>

struct Platform;

// Hands the key of a press to the game when it is the game's, and a quit key's quit
// (throwing QuitRequest); returns what the press is for, so the host carries out the
// rest (full screen, the sound, a picture) or leaves it to the browser.
hostKeys::Action heardKeyPress(Platform& platform, hostKeys::Host host,
                               const hostKeys::KeyPress& press);

// Hands the characters of typed text (UTF-8) to the game, those code page 437 holds.
void heardText(Platform& platform, std::string_view utf8);
