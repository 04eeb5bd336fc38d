// From USB HID usage numbers to the PC keyboard's characters and scan codes.
#include "platform/window/scan_codes.h"
#include <array>

namespace pcKeyboard {

namespace {
// USB HID usages of the keyboard page.
namespace usage {
constexpr int enter = 0x28;
constexpr int escape = 0x29;
constexpr int backspace = 0x2A;
constexpr int tab = 0x2B;
constexpr int f1 = 0x3A;
constexpr int f10 = 0x43;
constexpr int f11 = 0x44;
constexpr int f12 = 0x45;
constexpr int insert = 0x49;
constexpr int home = 0x4A;
constexpr int pageUp = 0x4B;
constexpr int deleteKey = 0x4C;
constexpr int end = 0x4D;
constexpr int pageDown = 0x4E;
constexpr int right = 0x4F;
constexpr int left = 0x50;
constexpr int down = 0x51;
constexpr int up = 0x52;
constexpr int keypadEnter = 0x58;
constexpr int keypad1 = 0x59;
constexpr int keypad0 = 0x62;
constexpr int keypadPoint = 0x63;
} // namespace usage

// PC scan codes of the keys without a character.
namespace pc {
constexpr std::uint8_t f1 = 0x3B; // F1 to F10 follow on
constexpr std::uint8_t f11 = 0x85;
constexpr std::uint8_t f12 = 0x86;
constexpr std::uint8_t home = 0x47;
constexpr std::uint8_t up = 0x48;
constexpr std::uint8_t pageUp = 0x49;
constexpr std::uint8_t left = 0x4B;
constexpr std::uint8_t right = 0x4D;
constexpr std::uint8_t end = 0x4F;
constexpr std::uint8_t down = 0x50;
constexpr std::uint8_t pageDown = 0x51;
constexpr std::uint8_t insert = 0x52;
constexpr std::uint8_t deleteKey = 0x53;
} // namespace pc

constexpr std::uint8_t enterCharacter = 13;
constexpr std::uint8_t backspaceCharacter = 8;
constexpr std::uint8_t escapeCharacter = 27;
constexpr std::uint8_t tabCharacter = 9;

// The keypad's keys 1 to 9, then 0, without Num Lock: the cursor block they stand for.
// Keypad 5 has no such meaning.
constexpr std::array<std::uint8_t, 10> keypadCursorKeys = {
    pc::end,   pc::down, pc::pageDown, pc::left,   0,
    pc::right, pc::home, pc::up,       pc::pageUp, pc::insert};
} // namespace

std::uint8_t controlCharacter(int hidUsage) {
    switch (hidUsage) {
    case usage::enter:
    case usage::keypadEnter:
        return enterCharacter;
    case usage::backspace:
        return backspaceCharacter;
    case usage::escape:
        return escapeCharacter;
    case usage::tab:
        return tabCharacter;
    default:
        return 0;
    }
}

std::uint8_t scanCode(int hidUsage, bool numLock) {
    if (hidUsage >= usage::f1 && hidUsage <= usage::f10) {
        return static_cast<std::uint8_t>(pc::f1 + (hidUsage - usage::f1));
    }
    if (!numLock && hidUsage >= usage::keypad1 && hidUsage <= usage::keypad0) {
        return keypadCursorKeys[hidUsage - usage::keypad1];
    }
    switch (hidUsage) {
    case usage::f11:
        return pc::f11;
    case usage::f12:
        return pc::f12;
    case usage::insert:
        return pc::insert;
    case usage::home:
        return pc::home;
    case usage::pageUp:
        return pc::pageUp;
    case usage::deleteKey:
        return pc::deleteKey;
    case usage::end:
        return pc::end;
    case usage::pageDown:
        return pc::pageDown;
    case usage::right:
        return pc::right;
    case usage::left:
        return pc::left;
    case usage::down:
        return pc::down;
    case usage::up:
        return pc::up;
    case usage::keypadPoint:
        return numLock ? 0 : pc::deleteKey;
    default:
        return 0;
    }
}

} // namespace pcKeyboard
