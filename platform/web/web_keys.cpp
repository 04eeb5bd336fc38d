// The page's key places to USB HID usages, the page's presses to the host core's, and
// the question the page's script asks of the host keys' table.
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include <array>
#include <utility>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

// Turns a browser key place into a USB HID usage, by arithmetic for letters, digits, function keys
// and keypad digits, and by table for the rest. webKeyPressOf unpacks the script's numbers,
// webKeyPress adds the usage and a lower-case letter, and pageKeyUse puts the result to the host
// keys' table and reduces its action to four answers. In the browser build the script first writes
// the place into the buffer from webKeyPlace, then calls webHostKey, which reads that same buffer.
constexpr int usageOfA = 0x04;
// HID usages run from 1 to 9 and then 0, so the run starts at 1 and zero has its own table entry,
// here and on the keypad.
constexpr int usageOfDigit1 = 0x1E;
constexpr int usageOfF1 = 0x3A;
constexpr int usageOfKeypad1 = 0x59;

// The places that are not letters, digits or function keys.
constexpr std::array<std::pair<std::string_view, int>, 35> namedPlaces{{
    {"Digit0", 0x27},
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"Minus", 0x2D},
    {"Equal", 0x2E},
    {"BracketLeft", 0x2F},
    {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"Semicolon", 0x33},
    {"Quote", 0x34},
    {"Backquote", 0x35},
    {"Comma", 0x36},
    {"Period", 0x37},
    {"Slash", 0x38},
    {"Insert", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Delete", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"ArrowRight", 0x4F},
    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56},
    {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58},
    {"Numpad0", 0x62},
    {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},
}};

// The number after a prefix ("F7" gives 7), or 0 when the rest is not a number.
int numberAfter(std::string_view code, std::string_view prefix) {
    // At most two digits pass, so NumpadAdd is turned away by its length and the sum below cannot
    // overflow.
    if (!code.starts_with(prefix) || code.size() == prefix.size() ||
        code.size() > prefix.size() + 2) {
        return 0;
    }
    int number = 0;
    for (const char digit : code.substr(prefix.size())) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

} // namespace

int hidUsageOfKeyCode(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return usageOfA + (code[3] - 'A');
    }
    if (const int digit = numberAfter(code, "Digit"); digit >= 1 && digit <= 9) {
        return usageOfDigit1 + digit - 1;
    }
    // F12 gives 0x3A + 11 = 0x45; F13 is out of range, finds no table entry and ends as 0.
    if (const int function = numberAfter(code, "F"); function >= 1 && function <= 12) {
        return usageOfF1 + function - 1;
    }
    if (const int keypad = numberAfter(code, "Numpad"); keypad >= 1 && keypad <= 9) {
        return usageOfKeypad1 + keypad - 1;
    }
    for (const auto& [name, usage] : namedPlaces) {
        if (name == code) {
            return usage;
        }
    }
    return 0;
}

// The press only views the place's characters, so they must outlive it.
WebKeyPress webKeyPressOf(std::string_view code, int typed, int flags) {
    WebKeyPress press;
    press.code = code;
    press.typed = static_cast<char32_t>(typed);
    press.ctrl = (flags & page::ctrlFlag) != 0;
    press.meta = (flags & page::metaFlag) != 0;
    press.numLock = (flags & page::numLockFlag) != 0;
    press.alt = (flags & page::altFlag) != 0;
    press.repeat = (flags & page::repeatFlag) != 0;
    return press;
}

hostKeys::KeyPress webKeyPress(const WebKeyPress& press) {
    hostKeys::KeyPress heard;
    heard.hidUsage = hidUsageOfKeyCode(press.code);
    heard.typed = press.typed;
    // The typed character wins over the place: a key at KeyQ that types 'A' gives 'a', while
    // hidUsage stays 0x14. With nothing typed, KeyC has usage 0x06 and gives 'c'.
    if (press.typed >= U'a' && press.typed <= U'z') {
        heard.letter = static_cast<char>(press.typed);
    } else if (press.typed >= U'A' && press.typed <= U'Z') {
        heard.letter = static_cast<char>(press.typed - U'A' + U'a');
    } else if (heard.hidUsage >= usageOfA && heard.hidUsage < usageOfA + 26) {
        heard.letter = static_cast<char>('a' + (heard.hidUsage - usageOfA));
    }
    heard.ctrl = press.ctrl;
    heard.alt = press.alt;
    heard.meta = press.meta;
    heard.repeat = press.repeat;
    heard.numLock = press.numLock;
    return heard;
}

PageKeyUse pageKeyUse(const WebKeyPress& press) {
    switch (hostKeys::actionOf(hostKeys::Host::page, webKeyPress(press))) {
    case hostKeys::Action::fullscreen:
        return PageKeyUse::fullscreen;
    case hostKeys::Action::browser:
        return PageKeyUse::browser;
    case hostKeys::Action::nothing:
        return PageKeyUse::swallow;
    // Actions not named above are for the game's side to carry out, so the press must reach its
    // queue.
    default:
        return PageKeyUse::queue;
    }
}

#if defined(__EMSCRIPTEN__)
namespace {
constexpr int placeCapacity = 32;
char placeOfTheKey[placeCapacity] = {};
} // namespace

// Where the page's script writes the key's place before it asks webHostKey.
extern "C" EMSCRIPTEN_KEEPALIVE char* webKeyPlace() {
    return placeOfTheKey;
}

// The page's question for one press: its character (0 for none) and the flags of
// web_page.h; the answer is a PageKeyUse.
extern "C" EMSCRIPTEN_KEEPALIVE int webHostKey(int typed, int flags) {
    // The view made from this array looks for a terminating zero, so the last byte is forced to
    // one and a place holds at most 31 characters.
    placeOfTheKey[placeCapacity - 1] = 0;
    return static_cast<int>(pageKeyUse(webKeyPressOf(placeOfTheKey, typed, flags)));
}
#endif
