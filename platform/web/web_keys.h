// Key presses of the page into the game's type-ahead queue: a press that types a
// character gives its code page 437 character, Enter, Backspace, Esc and Tab give
// theirs, and other keys without a character give their PC scan code. Plain code
// without the browser, so it is tested natively.
#pragma once
#include <string_view>

class Keyboard;

// One key press as the page reports it: the key's place on the keyboard (the DOM's
// KeyboardEvent.code, such as "KeyA" or "ArrowUp"), the character it types (0 when it
// types none) and the modifiers held.
struct WebKeyPress {
    std::string_view code;
    char32_t typed = 0;
    bool ctrl = false;
    bool meta = false;
    bool numLock = true;
};

// The USB HID usage of a key's place, 0 for a place without one.
int hidUsageOfKeyCode(std::string_view code);

// Queues the key of a press. Ctrl+C throws QuitRequest. A character held with Ctrl or
// the system key is a shortcut, not typing, and is not queued.
void queueWebKeyPress(Keyboard& keyboard, const WebKeyPress& press);
