// The keyboard's type-ahead queue and its single-key reads, waitKey and pollKey.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    Keyboard& keyboard = platform.keyboard;
};

constexpr std::uint8_t f1ScanCode = 0x3B;
constexpr std::uint8_t upScanCode = 0x48;

TEST_F(KeyboardTest, PollKeyAnswersAtOnceWhenNothingIsQueued) {
    const host::Nanoseconds before = host.now();
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(keyboard.pollKey(), "");
    EXPECT_EQ(host.now(), before);
    EXPECT_EQ(host.emptyKeyPolls(), 2u);
}

TEST_F(KeyboardTest, KeysComeOutOldestFirstInBothForms) {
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
    const std::uint64_t shown = platform.text.generation();
    EXPECT_EQ(keyboard.waitKey(), "q");
    EXPECT_EQ(platform.text.generation(), shown);
    EXPECT_EQ(platform.text.column(), 1);
    EXPECT_THROW(keyboard.waitKey(), ScriptExhausted);
}

TEST_F(KeyboardTest, AKeyPressedDuringABusyWaitIsReadAfterIt) {
    host.keyAt(5 * ScriptedHost::millisecond, Key{'k', 0});
    host.keyAt(6 * ScriptedHost::millisecond, Key{'m', 0});
    platform.pacer.busyWait(1000); // 10 ms
    EXPECT_EQ(keyboard.pollKey(), "k");
    EXPECT_EQ(keyboard.waitKey(), "m");
}

TEST_F(KeyboardTest, KeysBeyondTheQueuesCapacityAreDropped) {
    for (std::size_t i = 0; i < Keyboard::queueCapacity + 10; ++i) {
        keyboard.pushKey(Key{static_cast<std::uint8_t>('a' + i % 26), 0});
    }
    for (std::size_t i = 0; i < Keyboard::queueCapacity; ++i) {
        ASSERT_EQ(keyboard.pollKey(), std::string(1, static_cast<char>('a' + i % 26)))
            << "key " << i;
    }
    EXPECT_EQ(keyboard.pollKey(), "");
}

} // namespace
