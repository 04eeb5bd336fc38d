// What the page's key presses become in the game's key queue: the key places of the
// DOM's KeyboardEvent.code as USB HID usages, typed characters in code page 437, the
// control keys, PC scan codes, and the shortcuts that type nothing; and what the page's
// script does with a press.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/web/web_keys.h"
#include "platform/window/key_presses.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Usages run in order within a group, but zero comes last: Digit1 to Digit9 are 0x1E to 0x26 and
// Digit0 follows at 0x27, and the keypad's digits do the same from 0x59 to 0x62. The rows with
// usage 0 are places that must name no key, many of them near misses: a number out of range (F0,
// F13), one character too many (KeyAB, Digit10, F1x), the wrong case (Keya) or a bare prefix (Key,
// Numpad).
TEST(WebKeyPlaces, NameTheirUsbUsages) {
    struct Row {
        const char* code;
        int usage;
    };
    const Row rows[] = {
        {"KeyA", 0x04},      {"KeyZ", 0x1D},      {"Digit1", 0x1E},   {"Digit9", 0x26},
        {"Digit0", 0x27},    {"Enter", 0x28},     {"Escape", 0x29},   {"Backspace", 0x2A},
        {"Tab", 0x2B},       {"Space", 0x2C},     {"F1", 0x3A},       {"F10", 0x43},
        {"F12", 0x45},       {"Insert", 0x49},    {"Home", 0x4A},     {"PageUp", 0x4B},
        {"Delete", 0x4C},    {"End", 0x4D},       {"PageDown", 0x4E}, {"ArrowRight", 0x4F},
        {"ArrowLeft", 0x50}, {"ArrowDown", 0x51}, {"ArrowUp", 0x52},  {"NumpadEnter", 0x58},
        {"Numpad1", 0x59},   {"Numpad9", 0x61},   {"Numpad0", 0x62},  {"NumpadDecimal", 0x63},
        {"F13", 0},          {"F0", 0},           {"Key", 0},         {"KeyAB", 0},
        {"Keya", 0},         {"Digit10", 0},      {"Numpad", 0},      {"", 0},
        {"ShiftLeft", 0},    {"F1x", 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(hidUsageOfKeyCode(row.code), row.usage) << row.code;
    }
}

class WebKeyPressTest : public ::testing::Test {
protected:
    // Takes a press the whole way, through webKeyPress and heardKeyPress into the platform's
    // queue, then empties that queue, so one row's keys can't be counted in the next. A
    // QuitRequest thrown on the way leaves before anything is read.
    std::vector<Key> queued(const WebKeyPress& press) {
        Keyboard& keyboard = platform.keyboard;
        heardKeyPress(platform, hostKeys::Host::page, webKeyPress(press));
        std::vector<Key> keys;
        while (keyboard.hasKey()) {
            const std::string key = keyboard.pollKey();
            // A one-byte string is a character; otherwise the second byte is the scan code and the
            // character is 0. The cast to an unsigned byte keeps 0x82 at 130, as the table has it,
            // even where char is signed.
            keys.push_back(key.size() == 1 ? Key{static_cast<std::uint8_t>(key[0]), 0}
                                           : Key{0, static_cast<std::uint8_t>(key[1])});
        }
        return keys;
    }

    // Declared before the host, which is built on it and must be destroyed first.
    Platform platform;
    ScriptedHost host{platform};
};

TEST_F(WebKeyPressTest, BecomeCharactersControlKeysOrScanCodes) {
    struct Row {
        const char* name;
        WebKeyPress press;
        int character; // -1: nothing queued
        // Stays 0 for a key that queues a character; F1 is the reverse, character 0 with scan code
        // 0x3B.
        int scanCode;
    };
    // After the place and the typed character come the flags ctrl, meta and numLock. The KeyQ row
    // is what a French layout sends, where the key at Q's place types a.
    const Row rows[] = {
        {"a letter types itself", {"KeyA", U'a'}, 'a', 0},
        {"the key's character wins over its place", {"KeyQ", U'a'}, 'a', 0},
        {"a space", {"Space", U' '}, ' ', 0},
        {"an accented letter in code page 437", {"KeyE", U'\u00E9'}, 0x82, 0},
        {"a character the code page lacks", {"KeyE", U'\u20AC'}, -1, 0},
        {"Enter", {"Enter", 0}, 13, 0},
        {"the keypad's Enter", {"NumpadEnter", 0}, 13, 0},
        {"Backspace", {"Backspace", 0}, 8, 0},
        {"Esc", {"Escape", 0}, 27, 0},
        {"Tab", {"Tab", 0}, 9, 0},
        {"F1", {"F1", 0}, 0, 0x3B},
        {"F10", {"F10", 0}, 0, 0x44},
        {"F12 is the browser's", {"F12", 0}, -1, 0},
        {"cursor up", {"ArrowUp", 0}, 0, 0x48},
        {"Delete", {"Delete", 0}, 0, 0x53},
        {"keypad 7 without Num Lock is Home", {"Numpad7", 0, false, false, false}, 0, 0x47},
        {"keypad 7 with Num Lock types", {"Numpad7", U'7'}, '7', 0},
        {"Ctrl with a letter is a shortcut", {"KeyV", U'v', true}, -1, 0},
        {"the system key with a letter is a shortcut", {"KeyV", U'v', false, true}, -1, 0},
        {"Shift alone", {"ShiftLeft", 0}, -1, 0},
        {"an unknown place", {"Lang1", 0}, -1, 0},
    };
    for (const Row& row : rows) {
        const std::vector<Key> keys = queued(row.press);
        if (row.character < 0) {
            EXPECT_TRUE(keys.empty()) << row.name;
            continue;
        }
        // Stops the test here, since the next lines read keys[0], which an empty list doesn't
        // have.
        ASSERT_EQ(keys.size(), 1u) << row.name;
        EXPECT_EQ(keys[0].character, row.character) << row.name;
        EXPECT_EQ(keys[0].scanCode, row.scanCode) << row.name;
    }
}

// The second press has no typed character, so the place KeyC alone must make it a quit. The last
// one shows that Ctrl is what makes the difference.
TEST_F(WebKeyPressTest, CtrlCQuitsWhateverTheLayoutTypes) {
    EXPECT_THROW(queued({"KeyC", U'c', true}), QuitRequest);
    EXPECT_THROW(queued({"KeyC", 0, true}), QuitRequest);
    EXPECT_TRUE(queued({"KeyC", U'c'}).size() == 1) << "c alone types";
}

// Ctrl+C has to reach the queue, because the quit is thrown by the game's side when it hears the
// press, while Ctrl+V stays with the browser. A held Alt+Enter repeats, and is swallowed so that
// the repeats don't switch full screen back and forth.
TEST(WebKeyUse, ThePageScriptKeepsTheBrowsersKeysAndSwitchesFullScreenItself) {
    struct Row {
        const char* name;
        WebKeyPress press;
        PageKeyUse use;
    };
    const Row rows[] = {
        {"a letter", {"KeyA", U'a'}, PageKeyUse::queue},
        {"Enter", {"Enter", 0}, PageKeyUse::queue},
        {"Ctrl+C, for the game's side to quit", {"KeyC", U'c', true}, PageKeyUse::queue},
        {"Ctrl+V", {"KeyV", U'v', true}, PageKeyUse::browser},
        {"the system key with C", {"KeyC", U'c', false, true}, PageKeyUse::browser},
        {"F5", {"F5", 0}, PageKeyUse::browser},
        {"F12", {"F12", 0}, PageKeyUse::browser},
        {"Alt+Enter", {"Enter", 0, false, false, true, true}, PageKeyUse::fullscreen},
        {"Alt+Enter held", {"Enter", 0, false, false, true, true, true}, PageKeyUse::swallow},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pageKeyUse(row.press), row.use) << row.name;
    }
}

TEST(WebKeyUse, ThePagesFlagsAreThePress) {
    // The flags are bits: 1 is ctrl, 2 meta, 4 numLock, 8 alt and 16 repeat. Here 1 + 8 + 16 = 25
    // leaves meta and numLock off, and the last two checks set each of those alone.
    const WebKeyPress press = webKeyPressOf("Numpad7", U'7', 1 | 8 | 16);
    EXPECT_EQ(press.code, "Numpad7");
    EXPECT_EQ(press.typed, U'7');
    EXPECT_TRUE(press.ctrl);
    EXPECT_FALSE(press.meta);
    EXPECT_FALSE(press.numLock);
    EXPECT_TRUE(press.alt);
    EXPECT_TRUE(press.repeat);
    EXPECT_TRUE(webKeyPressOf("KeyA", 0, 4).numLock);
    EXPECT_TRUE(webKeyPressOf("KeyA", 0, 2).meta);
}

// The typed letter wins in lower case, so KeyA typing Q gives q. Without a Latin letter the place
// decides: U+0441 is a Cyrillic letter that only looks like c, so the c comes from KeyC. A digit
// gives 0, no letter.
TEST(WebKeyUse, TheLetterIsTheTypedOneElseThePlaces) {
    EXPECT_EQ(webKeyPress({"KeyA", U'q', true}).letter, 'q') << "the layout's letter";
    EXPECT_EQ(webKeyPress({"KeyA", U'Q', true}).letter, 'q') << "with Shift";
    EXPECT_EQ(webKeyPress({"KeyC", 0, true}).letter, 'c') << "no character";
    EXPECT_EQ(webKeyPress({"KeyC", U'\u0441', true}).letter, 'c') << "another script";
    EXPECT_EQ(webKeyPress({"Digit1", U'1'}).letter, 0);
}

} // namespace
