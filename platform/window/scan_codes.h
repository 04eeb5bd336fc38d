// The keys the host reads from key presses rather than from typed text: the four
// control keys as characters, and the keys without a character as PC scan codes.
// Keys are named by their USB HID usage numbers, which SDL's scan codes follow.
#pragma once
#include <cstdint>

namespace pcKeyboard {

// Enter (13), Backspace (8), Esc (27) or Tab (9) for those keys; 0 for any other.
std::uint8_t controlCharacter(int hidUsage);

// The PC scan code of a key without a character (function keys, cursor keys, Home,
// End, Page Up and Down, Insert, Delete; the keypad's cursor keys while Num Lock is
// off), or 0 for a key that types a character or has no code.
std::uint8_t scanCode(int hidUsage, bool numLock);

} // namespace pcKeyboard
