// The page's key places to USB HID usages, then through the plain code page and scan
// code tables the window uses as well.
#include "platform/web/web_keys.h"
#include "platform/errors.h"
#include "platform/input/keyboard.h"
#include "platform/window/cp437.h"
#include "platform/window/scan_codes.h"
#include <array>
#include <utility>

namespace {

constexpr int usageOfA = 0x04;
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

void queueWebKeyPress(Keyboard& keyboard, const WebKeyPress& press) {
    const int usage = hidUsageOfKeyCode(press.code);
    if (press.ctrl && usage == usageOfA + ('C' - 'A')) {
        throw QuitRequest{};
    }
    if (press.typed != 0) {
        if (!press.ctrl && !press.meta) {
            if (const std::uint8_t character = cp437::fromCodePoint(press.typed); character != 0) {
                keyboard.pushKey(Key{character, 0});
            }
        }
        return;
    }
    if (const std::uint8_t character = pcKeyboard::controlCharacter(usage); character != 0) {
        keyboard.pushKey(Key{character, 0});
    } else if (const std::uint8_t scanCode = pcKeyboard::scanCode(usage, press.numLock);
               scanCode != 0) {
        keyboard.pushKey(Key{0, scanCode});
    }
}
