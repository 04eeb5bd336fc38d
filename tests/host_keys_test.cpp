// Which key presses are the host's, for the window and for the page from the one table,
// and what the host's keys leave in the game's queue.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/window/host_keys.h"
#include "platform/window/key_presses.h"
#include "platform/window/quit_flag.h"
#include <gtest/gtest.h>

namespace {

using hostKeys::Action;
using hostKeys::Host;
using hostKeys::KeyPress;

// Numbers of the USB HID keyboard page. They name a place on the keyboard, whatever letter the
// player's layout puts there, so a press carries its letter separately.
constexpr int usageOfA = 0x04;
constexpr int usageOfC = 0x06;
constexpr int usageOfM = 0x10;
constexpr int usageOfQ = 0x14;
constexpr int usageOfEnter = 0x28;
constexpr int usageOfF5 = 0x3E;
constexpr int usageOfF10 = 0x43;
constexpr int usageOfF11 = 0x44;
constexpr int usageOfF12 = 0x45;
constexpr int usageOfKeypadEnter = 0x58;

// A press with no modifier held and not a repeat. The letter stays 0 for keys that give none, such
// as Enter and the function keys.
KeyPress press(int usage, char letter = 0) {
    KeyPress key;
    key.hidUsage = usage;
    key.letter = letter;
    return key;
}
// The helpers take the press by value and hand back the changed copy, so they can be nested:
// withCtrl(withAlt(press(usageOfEnter))) has both modifiers set.
KeyPress withCtrl(KeyPress key) {
    key.ctrl = true;
    return key;
}
KeyPress withAlt(KeyPress key) {
    key.alt = true;
    return key;
}
KeyPress withMeta(KeyPress key) {
    key.meta = true;
    return key;
}
// Marks the press as one that the keyboard repeats while the key is held down.
KeyPress repeated(KeyPress key) {
    key.repeat = true;
    return key;
}

TEST(HostKeys, OneTableDecidesForTheWindowAndThePage) {
    // One press with the answer expected for each host, so that a difference between window and
    // page stands side by side in a row.
    struct Row {
        const char* name;
        KeyPress press;
        Action window;
        Action page;
    };
    // The rows come in groups that hold a rule in place. Letters count by what the layout gives:
    // usage 0x04 with the letter q is still Ctrl+Q. A held key does not switch full screen, mute
    // or take a picture again, and is not passed to the game instead, while a held Ctrl+C still
    // quits. The page leaves to the browser much that the window takes or passes on, such as F5,
    // F11 and other keys with Ctrl.
    const Row rows[] = {
        {"a letter", press(usageOfA, 'a'), Action::game, Action::game},
        {"Enter", press(usageOfEnter), Action::game, Action::game},
        {"Alt+Enter", withAlt(press(usageOfEnter)), Action::fullscreen, Action::fullscreen},
        {"Alt+keypad Enter", withAlt(press(usageOfKeypadEnter)), Action::fullscreen,
         Action::fullscreen},
        {"Ctrl+Alt+Enter", withCtrl(withAlt(press(usageOfEnter))), Action::fullscreen,
         Action::fullscreen},
        {"Alt+Enter held", repeated(withAlt(press(usageOfEnter))), Action::nothing,
         Action::nothing},
        {"Alt with a letter types", withAlt(press(usageOfA, 'a')), Action::game, Action::game},
        {"Ctrl+C", withCtrl(press(usageOfC, 'c')), Action::quit, Action::quit},
        {"Ctrl+C held still quits", repeated(withCtrl(press(usageOfC, 'c'))), Action::quit,
         Action::quit},
        {"Ctrl+Q", withCtrl(press(usageOfQ, 'q')), Action::quit, Action::browser},
        {"Ctrl+Q where the layout has Q at A's place", withCtrl(press(usageOfA, 'q')), Action::quit,
         Action::browser},
        {"Ctrl+M", withCtrl(press(usageOfM, 'm')), Action::mute, Action::browser},
        {"Ctrl+M held", repeated(withCtrl(press(usageOfM, 'm'))), Action::nothing, Action::browser},
        {"M alone types", press(usageOfM, 'm'), Action::game, Action::game},
        {"F12", press(usageOfF12), Action::picture, Action::browser},
        {"Ctrl+F12", withCtrl(press(usageOfF12)), Action::picture, Action::browser},
        {"F12 held", repeated(press(usageOfF12)), Action::nothing, Action::browser},
        {"F11", press(usageOfF11), Action::game, Action::browser},
        {"F5", press(usageOfF5), Action::game, Action::browser},
        {"F10", press(usageOfF10), Action::game, Action::game},
        {"Ctrl+Enter", withCtrl(press(usageOfEnter)), Action::game, Action::browser},
        {"Ctrl with another letter", withCtrl(press(0x19, 'v')), Action::game, Action::browser},
        {"the system key with C", withMeta(press(usageOfC, 'c')), Action::game, Action::browser},
    };
    for (const Row& row : rows) {
        // Both hosts are asked about the same press, and the row's name is printed on a failure,
        // since the line number would be the same for each row.
        EXPECT_EQ(hostKeys::actionOf(Host::window, row.press), row.window) << row.name;
        EXPECT_EQ(hostKeys::actionOf(Host::page, row.press), row.page) << row.name;
    }
}

// Goes one step further than the table: these presses pass through heardKeyPress, which returns
// the action and may also put a key into the platform's queue or throw.
class HostKeyPressTest : public ::testing::Test {
protected:
    // The keys the press leaves in the queue, as characters or scan codes.
    std::vector<Key> queued() {
        // Reading takes the keys out, so a second call returns only what has been pushed since the
        // first.
        std::vector<Key> keys;
        while (platform.keyboard.hasKey()) {
            const std::string key = platform.keyboard.pollKey();
            // A key with a character comes out as one byte, a key without one as a zero byte and
            // its scan code. An Enter is "\r" and becomes {13, 0}; F11 is two bytes and becomes
            // {0, 0x85}. The loop asks hasKey() first, so the string is not empty here.
            keys.push_back(key.size() == 1 ? Key{static_cast<std::uint8_t>(key[0]), 0}
                                           : Key{0, static_cast<std::uint8_t>(key[1])});
        }
        return keys;
    }

    Platform platform;
    ScriptedHost host{platform};
};

TEST_F(HostKeyPressTest, TheWindowsOwnKeysReachNoGame) {
    struct Row {
        const char* name;
        KeyPress press;
        Action action;
    };
    // The held F12 is here because its action is to do nothing: it must be swallowed and not fall
    // through to the game as an ordinary F12.
    const Row rows[] = {
        {"Alt+Enter", withAlt(press(usageOfEnter)), Action::fullscreen},
        {"Ctrl+M", withCtrl(press(usageOfM, 'm')), Action::mute},
        {"F12", press(usageOfF12), Action::picture},
        {"F12 held", repeated(press(usageOfF12)), Action::nothing},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(heardKeyPress(platform, Host::window, row.press), row.action) << row.name;
        // Checked in each round, which also empties the queue, so a key left by one row is not
        // blamed on the next.
        EXPECT_TRUE(queued().empty()) << row.name;
    }
}

// Ctrl+Enter and F11 belong to the game in a window, and both must arrive as a key it can read
// although neither press carries a letter.
TEST_F(HostKeyPressTest, TheGamesKeysKeepTheirKeyWithoutTheModifier) {
    EXPECT_EQ(heardKeyPress(platform, Host::window, withCtrl(press(usageOfEnter))), Action::game);
    EXPECT_EQ(heardKeyPress(platform, Host::window, press(usageOfF11)), Action::game);
    // Both presses are made before the queue is read, so their order is checked as well.
    const std::vector<Key> keys = queued();
    ASSERT_EQ(keys.size(), 2u);
    // The plain Enter character: Ctrl does not turn it into another code.
    EXPECT_EQ(keys[0].character, 13);
    // F11 has no character, so it is told by its scan code.
    EXPECT_EQ(keys[1].scanCode, 0x85);
}

TEST_F(HostKeyPressTest, AQuitKeyQuitsAndStaysPending) {
    // The quit leaves heardKeyPress as an exception, so the caller gets no action back to carry
    // out.
    EXPECT_THROW(heardKeyPress(platform, Host::window, withCtrl(press(usageOfQ, 'q'))),
                 QuitRequest);
    // Catching the exception does not use up the quit. The flag stays set and the next check
    // throws again, so a handler that swallows one QuitRequest cannot keep the game running.
    EXPECT_TRUE(quitFlag::pending());
    EXPECT_THROW(quitFlag::check(), QuitRequest);
    EXPECT_TRUE(queued().empty());
}

} // namespace
