// The mouse on the scripted host: presence decided once per run, the pointer hidden by
// the reset and shown once however often it is asked, and status reads of the buttons
// held now and the newest position.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include <gtest/gtest.h>

namespace {

// gtest builds a fresh fixture for each test, so a presence decision made in one test can't leak
// into the next. The order of the members matters: the host is built on the platform and the mouse
// reference points into it, so the platform must come first.
class MouseTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    Mouse& mouse = platform.mouse;
};

// The buttons are compared as exact numbers, not as true or false: a held button must read -1 and
// a released one 0, so a status of 1 would fail.
void expectState(const MouseState& s, int left, int right, int x, int y, const char* what) {
    EXPECT_EQ(s.leftDown, left) << what;
    EXPECT_EQ(s.rightDown, right) << what;
    EXPECT_EQ(s.x, x) << what;
    EXPECT_EQ(s.y, y) << what;
}

// Each change is scheduled ahead of the clock and seen only once waitUntil has passed its time.
// The first read happens at time 0, before the press due at 10 ms, and so must still find the
// zeros of an untouched device.
TEST_F(MouseTest, ReadsBackTheLeftButtonHeldWithThePointerAtAPoint) {
    mouse.reset();
    EXPECT_TRUE(mouse.present());
    EXPECT_FALSE(mouse.pointerShown());
    host.pointerAt(10 * ScriptedHost::millisecond, PointerDevice{1, 123, 45});
    expectState(mouse.readStatus(), 0, 0, 0, 0, "before the press");
    host.waitUntil(20 * ScriptedHost::millisecond);
    expectState(mouse.readStatus(), -1, 0, 123, 45, "held at (123, 45)");
    host.pointerAt(30 * ScriptedHost::millisecond, PointerDevice{0, 124, 45});
    host.waitUntil(40 * ScriptedHost::millisecond);
    expectState(mouse.readStatus(), 0, 0, 124, 45, "released");
}

// Only the two lowest bits count. 5 is binary 101, so the left button is down and the third bit is
// ignored; 4 alone gives no button at all.
TEST_F(MouseTest, MapsTheButtonBitsToTruthValues) {
    const struct {
        const char* name;
        std::uint16_t buttons;
        std::int16_t x;
        std::int16_t y;
        int left;
        int right;
    } cases[] = {
        {"none", 0, 10, 20, 0, 0},
        {"left", 1, 10, 20, -1, 0},
        {"right", 2, 10, 20, 0, -1},
        {"both", 3, 10, 20, -1, -1},
        {"middle only", 4, 10, 20, 0, 0},
        {"left and middle", 5, 10, 20, -1, 0},
        {"all and more", 0xFFFF, 10, 20, -1, -1},
        {"bottom-right corner", 0, 639, 479, 0, 0},
        {"top-left corner", 1, 0, 0, -1, 0},
    };
    // One reset serves the whole table, since the cases write the device's fields directly and
    // need no virtual time to pass.
    mouse.reset();
    for (const auto& c : cases) {
        mouse.device.buttons = c.buttons;
        mouse.device.x = c.x;
        mouse.device.y = c.y;
        expectState(mouse.readStatus(), c.left, c.right, c.x, c.y, c.name);
    }
}

TEST_F(MouseTest, AStatusReadSeesTheNewestPosition) {
    mouse.reset();
    // The host moves the pointer when it pumps; the read pumps first.
    host.steer = [](Platform& p) { p.mouse.device = PointerDevice{1, 300, 200}; };
    expectState(mouse.readStatus(), -1, 0, 300, 200, "moved by the pump");
    EXPECT_EQ(host.now(), 0); // and never waits
}

TEST_F(MouseTest, WithoutAPointerDeviceNothingReachesTheDevice) {
    // Must be set before the reset, which is where presence is decided. The device below holds
    // both buttons and a point off the origin, so a read that reached it would show up against the
    // expected zeros.
    host.pointerPresent = false;
    mouse.device = PointerDevice{3, 100, 100};
    mouse.reset();
    mouse.showPointer();
    expectState(mouse.readStatus(), 0, 0, 0, 0, "no pointer device");
    EXPECT_FALSE(mouse.present());
    EXPECT_FALSE(mouse.pointerShown());
    EXPECT_EQ(host.pointerCalls(), 0u);
}

TEST_F(MouseTest, AResetAnsweredWithZeroStopsAllLaterCalls) {
    // The last value is the device's reply to the reset; zero means that no mouse answered.
    mouse.device = PointerDevice{1, 100, 100, 0};
    mouse.reset();
    // This one call is the reset itself. The count is checked again at the end to prove that the
    // second reset, the show and the read stayed away from the device.
    EXPECT_EQ(host.pointerCalls(), 1u);
    EXPECT_FALSE(mouse.present());
    // Presence is decided for good: a device that answers later is not asked.
    mouse.device.resetReply = 0xFFFF;
    mouse.reset();
    mouse.showPointer();
    expectState(mouse.readStatus(), 0, 0, 0, 0, "a failed reset");
    EXPECT_FALSE(mouse.pointerShown());
    EXPECT_EQ(host.pointerCalls(), 1u);
}

TEST_F(MouseTest, ThePointerIsShownOnceHoweverOftenItIsShown) {
    mouse.reset();
    EXPECT_FALSE(mouse.pointerShown());
    for (int launch = 0; launch < 1000; ++launch) {
        mouse.showPointer();
    }
    EXPECT_TRUE(mouse.pointerShown());
    // One call for the reset and one for each of the 1000 shows: repeated shows do reach the
    // device. The count is taken before the status read, which could add to it.
    EXPECT_EQ(host.pointerCalls(), 1001u);
    expectState(mouse.readStatus(), 0, 0, 0, 0, "still readable");
}

} // namespace
