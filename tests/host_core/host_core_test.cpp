// The host core over a fake backend on a virtual clock: how its waits sleep, how the game
// stands still while the window is hidden, when a busy game gives the host a turn, and
// what the events it hears hand to the services.
#include "platform/platform.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/host_core/host_core.h"
#include "platform/window/pointer_tracking.h"
#include "tests/host_core/fake_backend.h"
#include <gtest/gtest.h>

namespace {

constexpr host::Nanoseconds millisecond = 1'000'000;
constexpr host::Nanoseconds second = 1'000 * millisecond;

// Text as the window system delivers it after the keyboard layout has been applied, with no key
// press around it.
HostEvent typed(const char* text) {
    HostEvent event;
    event.kind = HostEvent::Kind::typedText;
    event.text = text;
    return event;
}

HostEvent ofKind(HostEvent::Kind kind) {
    HostEvent event;
    event.kind = kind;
    return event;
}

// The button is the one that changed, so a move passes 0 even while a button is held down.
HostEvent pointer(HostEvent::Kind kind, int x, int y, std::uint16_t button) {
    HostEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

// Each test gets a new backend before its core opens on it. The clock moves only when the core
// sleeps or a test adds to it, so the times below are exact and do not depend on the speed of the
// machine.
class HostCoreTest : public ::testing::Test {
protected:
    fake::Backend& fake = fake::freshBackend();
    Platform platform;
    HostCore core{platform};
};

TEST_F(HostCoreTest, AWaitEndsWithinAMillisecondOfItsDeadlineAndSleepsTowardsIt) {
    // From half a millisecond, which is less than a wait needs to honour, up to half a minute,
    // where the number of wakes begins to matter.
    for (const host::Nanoseconds ahead :
         {millisecond / 2, 3 * millisecond, 100 * millisecond, second, 30 * second}) {
        // The record is emptied so that the count at the end of the round belongs to this wait
        // alone.
        fake.sleeps.clear();
        const host::Nanoseconds deadline = host::now() + ahead;
        host::waitUntil(deadline);
        // A wait may stop short of its deadline by less than a millisecond but may not pass it.
        // For the half millisecond this allows a return at once.
        EXPECT_LE(host::now(), deadline) << ahead;
        EXPECT_LT(deadline - host::now(), millisecond) << ahead;
        for (const fake::Backend::Sleep& sleep : fake.sleeps) {
            // Checked for each sleep and not just the last, since a single wake past the deadline
            // would already make the wait too long.
            EXPECT_LE(sleep.wake, deadline) << ahead;
        }
        // Nothing changes on the screens: a long wait wakes only at the longest idle.
        EXPECT_LE(fake.sleeps.size(), 4u) << ahead;
    }
}

TEST_F(HostCoreTest, WhileATuneSoundsAWaitWakesTenTimesASecond) {
    platform.music.play("MBL8CDEFGAB");
    // Without a sounding tune the wait would be free to sleep longer, and the limit below would
    // test nothing.
    ASSERT_TRUE(platform.music.sounding());
    const host::Nanoseconds start = host::now();
    host::waitUntil(start + 400 * millisecond);
    // Guards the loop, which would pass with no sleeps at all.
    ASSERT_FALSE(fake.sleeps.empty());
    for (const fake::Backend::Sleep& sleep : fake.sleeps) {
        // Both times are on the core's clock, so the difference is the length of sleep asked for,
        // whether or not an event cut it short.
        EXPECT_LE(sleep.wake - sleep.at, 100 * millisecond);
    }
}

TEST_F(HostCoreTest, AWaitForAKeyEndsAsTheKeyArrivesAndWakesForTheBlinking) {
    // Colour 15 with 16 added, which makes the text blink. Without blinking text the wait would
    // have no reason to wake before the key.
    constexpr int blinkingWhite = 16 + 15;
    platform.text.setColour(blinkingWhite);
    platform.text.print("Press a key");
    // Moves the start 333,333 ns off the whole millisecond, so that a wake rounded to the wrong
    // side of a flip would show.
    fake.clock += millisecond / 3; // between two milliseconds of the blink's
    const host::Nanoseconds start = host::now();
    fake.events.push_back({fake.clock + 300 * millisecond, typed("y")});
    host::waitForInput();
    // Exact, because the fake backend ends a sleep at the very time of the event: the key is
    // noticed when it comes and not at the next wake.
    EXPECT_EQ(host::now() - start, 300 * millisecond);
    EXPECT_EQ(platform.keyboard.pollKey(), "y");
    // The blink flips at 0, 250 and 500 ms (about 0.3 ms after the start): a wake for each,
    // never before it, on whole milliseconds from the wait's start.
    ASSERT_GE(fake.sleeps.size(), 2u);
    for (const fake::Backend::Sleep& sleep : fake.sleeps) {
        // The extra millisecond in the second limit is room for rounding up: a flip 249.67 ms
        // ahead is slept towards for 250 ms, and one a full half period ahead may take a little
        // more.
        EXPECT_EQ((sleep.wake - sleep.at) % millisecond, 0);
        EXPECT_LE(sleep.wake - sleep.at, window::PresentSchedule::blinkHalfPeriod + millisecond);
    }
    EXPECT_GE(fake.presents.size(), 2u) << "the blink was shown";
}

TEST_F(HostCoreTest, AHiddenWindowStandsTheGameStill) {
    // Held before the window is hidden, so there is something to let go of.
    platform.mouse.device.buttons = window::leftButton;
    // The three times are on the backend's clock. The game runs for 10 ms, stands still for 4.99
    // s, and then has about 990 ms of its wait left, so the backend's clock moves on by about six
    // seconds while the game's moves on by one.
    fake.events.push_back({fake.clock + 10 * millisecond, ofKind(HostEvent::Kind::hidden)});
    fake.events.push_back({fake.clock + 2 * second, typed("x")});
    fake.events.push_back({fake.clock + 5 * second, ofKind(HostEvent::Kind::shown)});
    const host::Nanoseconds backendStart = fake.clock;
    const host::Nanoseconds start = host::now();
    host::waitUntil(start + second);

    EXPECT_GE(fake.clock - backendStart, 5 * second) << "the wait lasted while hidden";
    EXPECT_LT(host::now() - start, second + millisecond) << "the game's clock stood still";
    EXPECT_EQ(fake.pauses, (std::vector<bool>{true, false})) << "the sound stood still";
    EXPECT_EQ(platform.mouse.device.buttons, 0) << "no button stays held while away";
    EXPECT_FALSE(platform.keyboard.hasKey())
        << "keys typed into a hidden window are not the game's";
}

TEST_F(HostCoreTest, ABusyGameGivesTheHostATurnEveryLongestBusy) {
    // The time one drawing takes. It also sets how far past the limit a turn can fall, since the
    // core can act only when a drawing reports itself.
    constexpr host::Nanoseconds step = 10 * millisecond;
    for (int drawing = 0; drawing < 100; ++drawing) {
        // Moves the clock as a game's own work would, without any wait in which the host could
        // have its turn.
        fake.clock += step;
        host::drawn();
    }
    // At least two turns are needed for one gap between turns to exist.
    ASSERT_GE(fake.sleeps.size(), 2u);
    for (std::size_t turn = 1; turn < fake.sleeps.size(); ++turn) {
        const host::Nanoseconds gap = fake.sleeps[turn].at - fake.sleeps[turn - 1].at;
        // With drawings 10 ms apart, 50 ms is not yet more than the limit, so the turn falls on
        // the drawing at 60 ms. Both bounds together allow just that.
        EXPECT_GT(gap, backend::longestBusy) << turn;
        EXPECT_LE(gap, backend::longestBusy + step) << turn;
        // A wake equal to the present time asks for no sleep: the backend hears what is due and
        // the game goes on.
        EXPECT_EQ(fake.sleeps[turn].wake, fake.sleeps[turn].at) << "a turn, not a sleep";
    }
}

TEST_F(HostCoreTest, PointerEventsReachTheMouseOnThePicture) {
    // The fake picture begins at (0, 0) at the grid's own size, so the position arrives unchanged.
    core.hear(pointer(HostEvent::Kind::pointerDown, 100, 200, window::leftButton));
    EXPECT_EQ(platform.mouse.device.buttons, window::leftButton);
    EXPECT_EQ(platform.mouse.device.x, 100);
    EXPECT_EQ(platform.mouse.device.y, 200);
    EXPECT_EQ(platform.mouse.device.presses, 1);
    core.hear(pointer(HostEvent::Kind::pointerMove, 300, 50, 0));
    EXPECT_EQ(platform.mouse.device.x, 300);
    // The move carried button 0, which must not be read as a release.
    EXPECT_EQ(platform.mouse.device.buttons, window::leftButton);
    core.hear(ofKind(HostEvent::Kind::focusLost));
    EXPECT_EQ(platform.mouse.device.buttons, 0) << "the release may go to another window";
}

TEST_F(HostCoreTest, TheHostsKeysAreCarriedOutByTheBackend) {
    HostEvent fullscreen = ofKind(HostEvent::Kind::keyPress);
    // Enter, which is the host's key only together with Alt.
    fullscreen.key.hidUsage = 0x28;
    fullscreen.key.alt = true;
    HostEvent picture = ofKind(HostEvent::Kind::keyPress);
    picture.key.hidUsage = 0x45;
    core.hear(fullscreen);
    core.hear(picture);
    // In the order they were heard. Neither press may also leave a key for the game.
    EXPECT_EQ(fake.acts, (std::vector<hostKeys::Action>{hostKeys::Action::fullscreen,
                                                        hostKeys::Action::picture}));
    EXPECT_FALSE(platform.keyboard.hasKey());
}

} // namespace
