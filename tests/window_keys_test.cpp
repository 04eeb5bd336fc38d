// What typed text and key presses become in the game's key queue: code page 437
// characters from UTF-8, the four control keys, and PC scan codes.
#include "platform/window/cp437.h"
#include "platform/window/scan_codes.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Each row compares the whole returned string, so a dropped character must leave no placeholder
// behind, and a broken sequence must not swallow the byte that ends it: C3 followed by "(" still
// gives "(". The accented, Greek and box-drawing rows expect one output byte for each character,
// however many bytes its UTF-8 form took.
TEST(Cp437FromUtf8, KeepsWhatTheCodePageHoldsAndDropsTheRest) {
    struct Row {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // Two literals are split before the letter b because b is also a hex digit: written together,
    // \xAC and b would be read as one longer escape.
    const Row rows[] = {
        {"ASCII", "Vlorp 1.6 ~!", "Vlorp 1.6 ~!"},
        {"accented letters", "\xC3\xA9\xC3\xBC\xC3\x87\xC3\xBF", "\x82\x81\x80\x98"},
        {"sharp s and Greek", "\xC3\x9F\xCE\xB1\xCE\xA9", "\xE1\xE0\xEA"},
        {"box drawing and shades", "\xE2\x95\x94\xE2\x96\x91\xE2\x96\x88", "\xC9\xB0\xDB"},
        {"symbols", "\xC2\xBD\xC2\xA3\xE2\x82\xA7\xE2\x88\x9A\xC2\xB0", "\xAB\x9C\x9E\xFB\xF8"},
        {"no-break space is the last character", "\xC2\xA0", "\xFF"},
        {"euro sign cannot be held",
         "a\xE2\x82\xAC"
         "b",
         "ab"},
        {"CJK cannot be held", "\xE6\x97\xA5\xE6\x9C\xAC", ""},
        {"emoji (4 bytes) cannot be held", "x\xF0\x9F\x98\x80y", "xy"},
        {"control characters are keys, not text", "\x01\x08\x0D\x1B\x7F", ""},
        {"pictures of control codes are not typed", "\xE2\x98\xBA\xE2\x99\xAA\xE2\x8C\x82", ""},
        {"a lone lead byte", "\xC3", ""},
        {"a lead byte cut short", "\xC3(", "("},
        {"a three-byte sequence cut short", "\xE2\x82x", "x"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"overlong slash", "\xC0\xAF", ""},
        {"encoded surrogate", "\xED\xA0\x80", ""},
        {"beyond Unicode", "\xF4\x90\x80\x80", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cp437::fromUtf8(row.utf8), row.expected) << row.name;
    }
}

// Tallies how often each upper-half character comes back over the whole range, then demands a
// count of one. A tally of 0 exposes a gap and a tally of 2 a duplicate, which a look at single
// characters would miss.
TEST(Cp437FromCodePoint, EveryCharacterOfTheUpperHalfHasOneCodePoint) {
    // Each character 128 to 255 is reached by exactly one code point between U+00A0 and
    // U+25A0, so the table has no gaps and no duplicates.
    int reached[256] = {};
    for (char32_t codePoint = 0xA0; codePoint <= 0x25A0; ++codePoint) {
        const std::uint8_t character = cp437::fromCodePoint(codePoint);
        // Results below 0x80 are left out of the tally, so this test says nothing about what a
        // code point outside the code page gives.
        if (character >= 0x80) {
            ++reached[character];
        }
    }
    for (int character = 0x80; character <= 0xFF; ++character) {
        EXPECT_EQ(reached[character], 1) << "character " << character;
    }
}

// Zero means that the key has no control character. Letter A and space give 0 here, while the text
// conversion above drops 8, 13 and 27, so a character comes by one of the two ways and not by
// both.
TEST(ScanCodes, ControlKeysAreCharacters) {
    struct Row {
        const char* name;
        // The USB HID keyboard usage of the key, which names its position and not the character
        // printed on it.
        int usage;
        int character;
    };
    const Row rows[] = {
        {"Enter", 0x28, 13}, {"keypad Enter", 0x58, 13}, {"Backspace", 0x2A, 8}, {"Esc", 0x29, 27},
        {"Tab", 0x2B, 9},    {"letter A", 0x04, 0},      {"space", 0x2C, 0},     {"F1", 0x3A, 0},
        {"Up", 0x52, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pcKeyboard::controlCharacter(row.usage), row.character) << row.name;
    }
}

// Here 0 means that there is no scan code to queue, either because the key gives a character
// (Enter is 13 from controlCharacter) or because it gives nothing at all, like Shift alone. Num
// Lock decides for the keypad: usage 0x60 gives 0x48 without it and 0 with it. F11 and F12 need
// rows of their own because F1 to F10 run in step with their usages, but F11 jumps: 0x44 gives
// 0x85, not 0x45.
TEST(ScanCodes, KeysWithoutACharacterGiveTheirPcScanCode) {
    struct Row {
        const char* name;
        int usage;
        bool numLock;
        int scanCode;
    };
    const Row rows[] = {
        {"F1", 0x3A, true, 0x3B},
        {"F5", 0x3E, true, 0x3F},
        {"F10", 0x43, true, 0x44},
        {"F11", 0x44, true, 0x85},
        {"F12", 0x45, true, 0x86},
        {"Up", 0x52, true, 0x48},
        {"Down", 0x51, true, 0x50},
        {"Left", 0x50, true, 0x4B},
        {"Right", 0x4F, true, 0x4D},
        {"Home", 0x4A, true, 0x47},
        {"End", 0x4D, true, 0x4F},
        {"Page Up", 0x4B, true, 0x49},
        {"Page Down", 0x4E, true, 0x51},
        {"Insert", 0x49, true, 0x52},
        {"Delete", 0x4C, true, 0x53},
        {"keypad 8 without Num Lock is Up", 0x60, false, 0x48},
        {"keypad 1 without Num Lock is End", 0x59, false, 0x4F},
        {"keypad 0 without Num Lock is Insert", 0x62, false, 0x52},
        {"keypad point without Num Lock is Delete", 0x63, false, 0x53},
        {"keypad 5 without Num Lock has no code", 0x5D, false, 0},
        {"keypad 8 with Num Lock types a digit", 0x60, true, 0},
        {"keypad point with Num Lock types a point", 0x63, true, 0},
        {"letter A types a character", 0x04, true, 0},
        {"digit 1 types a character", 0x1E, false, 0},
        {"Enter is a character", 0x28, true, 0},
        {"left Shift alone queues nothing", 0xE1, true, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pcKeyboard::scanCode(row.usage, row.numLock), row.scanCode) << row.name;
    }
}

} // namespace
