// The keyboard's type-ahead queue and its single-key reads, waitKey and pollKey, and
// what it tells a host of the game's waits: any key, a key that matters, an answer line.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keys reach the keyboard in two ways here: pushKey puts them into the queue at once, while the
// host's script hands them over as the keyboard waits or the clock reaches their time.
class KeyboardTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    Keyboard& keyboard = platform.keyboard;
};

constexpr std::uint8_t f1ScanCode = 0x3B;
constexpr std::uint8_t upScanCode = 0x48;

TEST_F(KeyboardTest, PollKeyAnswersAtOnceWhenNothingIsQueued) {
    // The time is compared to show that a poll does not wait. The host still learns of each empty
    // poll and counts it.
    const host::Nanoseconds before = host.now();
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(host.now(), before);
    EXPECT_EQ(host.emptyKeyPolls(), 2u);
}

TEST_F(KeyboardTest, KeysComeOutOldestFirstInBothForms) {
    // A key with a character is read as that one character, and a key without one as a zero byte
    // followed by its scan code. Those strings are built from single characters because a literal
    // used as text would end at its zero byte.
    const struct {
        const char* name;
        Key key;
        std::string text;
    } cases[] = {
        {"letter", {'a', 0}, "a"},
        {"digit", {'1', 0}, "1"},
        {"Enter", {13, 0}, "\r"},
        {"Esc", {27, 0}, "\x1b"},
        {"code page 437 letter", {0x81, 0}, "\x81"},
        {"F1", {0, f1ScanCode}, std::string{'\0', '\x3b'}},
        {"cursor up", {0, upScanCode}, std::string{'\0', '\x48'}},
    };
    // The keys are all pushed before the first is read, so the loops check the order as well as
    // the form. The same keys then go through waitKey, which has to give the same strings as
    // pollKey.
    for (const auto& c : cases) {
        keyboard.pushKey(c.key);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(keyboard.pollKey(), c.text) << c.name;
    }
    for (const auto& c : cases) {
        keyboard.pushKey(c.key);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(keyboard.waitKey(), c.text) << c.name;
    }
    EXPECT_FALSE(keyboard.hasKey());
}

TEST_F(KeyboardTest, WaitKeyWaitsForTheNextKeyWithoutEchoingIt) {
    host.type("q");
    // The generation changes as the text screen changes, so an equal number afterwards shows that
    // nothing was printed, not even something wiped off again.
    const std::uint64_t shown = platform.text.generation();
    EXPECT_EQ(keyboard.waitKey(), "q");
    EXPECT_EQ(platform.text.generation(), shown);
    EXPECT_EQ(platform.text.column(), 1);
    // With no key left to come, the scripted host throws instead of waiting for ever.
    EXPECT_THROW(keyboard.waitKey(), ScriptExhausted);
}

TEST_F(KeyboardTest, AKeyPressedDuringABusyWaitIsReadAfterIt) {
    // Both keys fall inside the 10 ms of the busy wait, when the game is not reading. They are
    // kept in the queue and come out in the order of their times, whichever way they are read.
    host.keyAt(5 * ScriptedHost::millisecond, Key{'k', 0});
    host.keyAt(6 * ScriptedHost::millisecond, Key{'m', 0});
    platform.pacer.busyWait(1000); // 10 ms
    EXPECT_EQ(keyboard.pollKey(), "k");
    EXPECT_EQ(keyboard.waitKey(), "m");
}

TEST_F(KeyboardTest, KeysBeyondTheQueuesCapacityAreDropped) {
    // Ten keys more than the queue holds. The letters run from a to z again and again, so a lost
    // or exchanged key shows as a wrong letter.
    for (std::size_t i = 0; i < Keyboard::queueCapacity + 10; ++i) {
        keyboard.pushKey(Key{static_cast<std::uint8_t>('a' + i % 26), 0});
    }
    // The oldest keys are the ones kept: the first queueCapacity letters come out unbroken, and
    // the ten pushed last are gone.
    for (std::size_t i = 0; i < Keyboard::queueCapacity; ++i) {
        ASSERT_EQ(keyboard.pollKey(), std::string(1, static_cast<char>('a' + i % 26)))
            << "key " << i;
    }
    EXPECT_EQ(keyboard.pollKey(), "");
}

// The waits a steering hook saw, each once in a row.
std::vector<KeyWait> waitsSeenDuring(ScriptedHost& host, Keyboard& keyboard,
                                     const std::function<void()>& read) {
    std::vector<KeyWait> seen;
    host.steer = [&](Platform&) {
        // Notes a wait only when it differs from the one before, so a read that waits for several
        // keys in the same manner gives a single entry, and a change in the middle would give
        // more.
        if (seen.empty() || seen.back() != keyboard.waiting()) {
            seen.push_back(keyboard.waiting());
        }
    };
    read();
    // The hook refers to the local list and must not outlive this call.
    host.steer = nullptr;
    return seen;
}

TEST_F(KeyboardTest, EveryReadTellsWhatTheGameWaitsForUntilItEnds) {
    // Each case goes through more than one key where it can: a refused number that is asked for
    // again, and a text edited with Backspace and emptied with Esc. The kind of wait must not
    // change on the way. The last text is split in two because "\x1bc" would be read as one longer
    // hexadecimal number.
    const struct {
        const char* name;
        std::function<void()> read;
        const char* typed;
        KeyWait during;
    } cases[] = {
        {"any key", [&] { keyboard.waitKey(); }, "x", KeyWait::anyKey},
        {"a key that matters", [&] { keyboard.waitKey(KeyWait::chosenKey); }, "1",
         KeyWait::chosenKey},
        {"a number, through Redo from start", [&] { keyboard.askNumber("Targets", true); },
         "x\r7\r", KeyWait::number},
        {"a text, through Backspace and Esc", [&] { keyboard.askText("Name", false); },
         "ab\b\x1b"
         "c\r",
         KeyWait::text},
    };
    for (const auto& c : cases) {
        host.type(c.typed);
        EXPECT_EQ(waitsSeenDuring(host, keyboard, c.read), std::vector<KeyWait>{c.during})
            << c.name;
        // A wait still reported after the read would let a host offer keys that nobody is waiting
        // for.
        EXPECT_EQ(keyboard.waiting(), KeyWait::nothing) << c.name << ": after the read";
    }
}

TEST_F(KeyboardTest, AGameThatPollsInVainWaitsForAnyKeyUntilItFindsOne) {
    // An empty poll returns at once, yet a game that polls is taken to be waiting until a poll
    // finds a key, so a host can treat it like one that called waitKey.
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(keyboard.waiting(), KeyWait::anyKey);
    keyboard.pushKey(Key{'k', 0});
    EXPECT_EQ(keyboard.pollKey(), "k");
    EXPECT_EQ(keyboard.waiting(), KeyWait::nothing);
}

TEST_F(KeyboardTest, ATapIsOneSpaceWhereAnyKeyWillDoAndNothingElsewhere) {
    // Not waiting at all: nothing is queued.
    keyboard.offerAnyKey();
    EXPECT_FALSE(keyboard.hasKey());

    // Waiting for any key: two taps in a row end the one wait with one Space.
    EXPECT_EQ(keyboard.pollKey(), "");
    // The first tap queues a Space. The second finds a key there already and adds nothing, so it
    // cannot skip the next screen as well.
    keyboard.offerAnyKey();
    keyboard.offerAnyKey();
    EXPECT_EQ(keyboard.pollKey(), " ");
    EXPECT_FALSE(keyboard.hasKey());

    // A key that came with the tap already ends the wait: the tap adds nothing.
    host.steer = [&](Platform&) {
        // The key is queued before the tap is offered, within the same wait, so the tap finds the
        // wait already answered.
        keyboard.pushKey(Key{'q', 0});
        keyboard.offerAnyKey();
    };
    EXPECT_EQ(keyboard.waitKey(), "q");
    EXPECT_FALSE(keyboard.hasKey());

    // Taps while a key matters or a line is typed never answer for the player.
    host.steer = [&](Platform&) { keyboard.offerAnyKey(); };
    host.type("1");
    EXPECT_EQ(keyboard.waitKey(KeyWait::chosenKey), "1");
    host.typeLine("ab");
    EXPECT_EQ(keyboard.askText("Name", false), "ab");
    host.typeLine("5");
    EXPECT_EQ(keyboard.askNumber("Targets", true), 5.0f);
    host.steer = nullptr;
    EXPECT_FALSE(keyboard.hasKey());
}

} // namespace
