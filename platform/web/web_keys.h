// Key presses of the page in the host core's terms: the key's place (the DOM's
// KeyboardEvent.code) as its USB HID usage, and the letter the host keys' table looks
// at. The page's script asks webHostKey whether a press is the game's, the page's or the
// browser's, from the same table as everything else. Plain code without the browser, so
// it is tested natively.
#pragma once
#include "platform/window/host_keys.h"
#include <string_view>

// One key press as the page reports it: the key's place on the keyboard (such as "KeyA"
// or "ArrowUp"), the character it types (0 when it types none) and the modifiers held.
struct WebKeyPress {
    std::string_view code;
    char32_t typed = 0;
    bool ctrl = false;
    bool meta = false;
    bool numLock = true;
    bool alt = false;
    bool repeat = false;
};

// A press from what the page's script reports: the place, the character and the
// modifier flags of web_page.h.
WebKeyPress webKeyPressOf(std::string_view code, int typed, int flags);

// The USB HID usage of a key's place, 0 for a place without one.
int hidUsageOfKeyCode(std::string_view code);

// The press as the host core hears it. Its letter is the one it types, and the one of
// its place when it types none or no Latin letter (with Ctrl held, or in another script).
hostKeys::KeyPress webKeyPress(const WebKeyPress& press);

// What the page's script does with a press: queue it for the game (the host's quit
// keys included, which the game's side carries out), switch full screen itself, leave
// it to the browser, or swallow it.
enum class PageKeyUse { queue = 0, fullscreen = 1, browser = 2, swallow = 3 };
PageKeyUse pageKeyUse(const WebKeyPress& press);
