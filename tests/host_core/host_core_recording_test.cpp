// The host core with a recording or a replay: a replay takes none of the player's keys or
// pointer for the game while the host's own keys still work, the game waits for a key
// until the recorded one is due, a quit is recorded where the game heard it, and a core
// with no output runs on a virtual clock and never calls the backend.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/recording/recorder.h"
#include "platform/recording/recording_reader.h"
#include "platform/recording/recording_writer.h"
#include "platform/recording/replayer.h"
#include "platform/window/host_core/host_core.h"
#include "platform/window/pointer_tracking.h"
#include "tests/host_core/fake_backend.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr host::Nanoseconds millisecond = 1'000'000;
constexpr host::Nanoseconds second = 1'000 * millisecond;

// A recording of one key, 'k', typed two seconds in, at the game's first look.
std::string recordingOfOneKey() {
    // The recording is made by the real writer into memory, so the replayer reads the same format
    // that a recording has on disk or anywhere else.
    recording::Header header;
    // Has to agree with the version that replayStart() hands to the replayer.
    header.programVersion = "test";
    header.pointer = PointerDevice{0, 320, 240, 0xFFFF, 0};
    recording::MemorySink sink;
    recording::RecordingWriter writer(sink, header);
    recording::Record key;
    key.kind = recording::RecordKind::key;
    // Counted from the start of the recording, not on the host's clock, which begins at 1000 s in
    // these tests.
    key.at = 2 * second;
    key.key = Key{'k', 0};
    // The key carries the same pointer state as the header, so the replay gives the mouse one
    // state from beginning to end and a test can compare against it at any point.
    key.pointer = header.pointer;
    writer.write(key);
    return sink.bytes();
}

// What the replayer needs from its surroundings: the program version, an empty set of title files,
// and the time. Reading the time and waiting both go through the host, so a replay under the fake
// backend passes its seconds on the virtual clock.
recording::ReplayerStart replayStart() {
    return {"test", [] { return recording::TitleFileSet{}; }, [] { return host::now(); },
            [](host::Nanoseconds at) { host::waitUntil(at); }};
}

// A press as the backend would report it. A typed value of 0 stands for a key that gives no
// character, as with Enter here.
HostEvent keyPress(int hidUsage, bool alt, char32_t typed) {
    HostEvent event;
    event.kind = HostEvent::Kind::keyPress;
    event.key.hidUsage = hidUsage;
    event.key.alt = alt;
    event.key.typed = typed;
    return event;
}

HostEvent ofKindFocusLost() {
    HostEvent event;
    event.kind = HostEvent::Kind::focusLost;
    return event;
}

class HostCoreReplayTest : public ::testing::Test {
protected:
    // The order of the members matters. The backend is made new before the core opens on it, the
    // platform stands before the core and the replayer that refer to it, and the bytes stand
    // before the replayer that reads them. They are destroyed in the opposite order.
    fake::Backend& fake = fake::freshBackend();
    Platform platform;
    HostCore core{platform};
    std::istringstream bytes{recordingOfOneKey()};
    recording::Replayer replayer{platform, bytes, replayStart()};
};

// Sends the core one event of each sort while a replay is attached: text, a plain Enter, a pointer
// press, the loss of focus and Alt+Enter. Only the last may have an effect.
TEST_F(HostCoreReplayTest, ThePlayersInputDoesNotReachTheGameButTheHostsKeysWork) {
    core.attach(&replayer);
    HostEvent typed;
    typed.kind = HostEvent::Kind::typedText;
    typed.text = "xyz";
    core.hear(typed);
    core.hear(keyPress(0x28, false, 0)); // Enter
    HostEvent press;
    press.kind = HostEvent::Kind::pointerDown;
    press.x = 10;
    press.y = 10;
    press.button = window::leftButton;
    core.hear(press);
    core.hear(ofKindFocusLost());
    core.hear(keyPress(0x28, true, 0)); // Alt+Enter: full screen
    EXPECT_FALSE(platform.keyboard.hasKey());
    // Neither the press at (10, 10) nor the loss of focus, which otherwise lets go of the buttons,
    // may change the device.
    EXPECT_EQ(platform.mouse.device, (PointerDevice{0, 320, 240, 0xFFFF, 0}))
        << "the pointer stays as the recording has it";
    // Exactly one act: the plain Enter before it must not count as a key of the host's.
    EXPECT_EQ(fake.acts, (std::vector<hostKeys::Action>{hostKeys::Action::fullscreen}));
}

TEST_F(HostCoreReplayTest, TheGameWaitsForTheRecordedKeyUntilItIsDue) {
    core.attach(&replayer);
    // Taken after the replayer is attached, so that the two seconds are measured from about the
    // moment the replay begins.
    const host::Nanoseconds start = host::now();
    EXPECT_EQ(platform.keyboard.waitKey(), "k");
    // The key may come up to one millisecond early, since a wait on the host may end that much
    // before its deadline, and up to 30 ms late.
    EXPECT_GE(host::now() - start, 2 * second - millisecond) << "the key came at its pace";
    EXPECT_LE(host::now() - start, 2 * second + 30 * millisecond);
}

TEST(HostCoreRecordingTest, AQuitIsRecordedWhereTheGameHeardIt) {
    // A quit stays pending for the rest of the process: this one runs in a child.
    EXPECT_EXIT(
        {
            fake::freshBackend();
            Platform platform;
            HostCore core{platform};
            recording::MemorySink sink;
            recording::Recorder recorder(platform, sink,
                                         {"test", core.abilities(),
                                          [] { return recording::TitleFileSet{}; },
                                          [] { return host::now(); }});
            core.attach(&recorder);
            platform.text.print("drawn before the quit");
            HostEvent quit;
            quit.kind = HostEvent::Kind::quit;
            fake::backend().events.push_back({fake::backend().clock + second, quit});
            try {
                // The wait would last five seconds, but the quit queued one second ahead is heard
                // inside it and leaves it as a QuitRequest. The handler is empty because what
                // counts is the recording, which is read back next.
                host::waitUntil(host::now() + 5 * second);
            } catch (const QuitRequest&) {
            }
            std::istringstream in(sink.bytes());
            recording::RecordingReader reader(in);
            std::optional<recording::Record> last;
            while (std::optional<recording::Record> record = reader.next()) {
                // Reads to the end and keeps the last record, which must be the quit. It has to
                // carry the text screen's generation from after the print, and a time from one
                // second up to but not including two. The child turns the answer into its exit
                // code, 0 for a match.
                last = record;
            }
            const bool recorded = last && last->kind == recording::RecordKind::quit &&
                                  last->screenChanges == platform.text.generation() &&
                                  last->at >= second && last->at < 2 * second;
            std::exit(recorded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The fake backend is made new only to be watched: its clock and its records must be the same
// after the run as before it.
TEST(HostCoreHeadlessTest, ACoreWithNoOutputRunsOnAVirtualClockAndNeverCallsTheBackend) {
    fake::Backend& fake = fake::freshBackend();
    const host::Nanoseconds backendStart = fake.clock;
    {
        // The block ends the core's life before the last checks, since one of them is about the
        // clock the host goes back to once the core is gone.
        Platform platform;
        HostCore core{platform, HostCore::Output::none};
        // The virtual clock begins at zero, which also tells it from the backend's clock, standing
        // at 1000 s.
        EXPECT_EQ(host::now(), 0);
        platform.music.play("MFT255L64C");
        // Ninety seconds pass by moving the virtual clock, so the test does not really wait for
        // the tune to end.
        host::waitUntil(90 * second);
        platform.text.print("drawn");
        // A drawing and a poll are moments when a core with output may turn to its backend. Here
        // they may neither reach it nor move the clock, as the next check shows.
        host::drawn();
        host::poll();
        EXPECT_EQ(host::now(), 90 * second);
        EXPECT_FALSE(platform.music.sounding()) << "the tune drained by the virtual clock";
        EXPECT_FALSE(core.abilities().pointer);
    }
    // An empty list of sleeps and of presents and an unmoved clock together show that the core
    // neither waited on the backend nor showed a frame through it.
    EXPECT_TRUE(fake.sleeps.empty());
    EXPECT_TRUE(fake.presents.empty());
    EXPECT_EQ(fake.clock, backendStart);
    EXPECT_EQ(host::now(), fake.clock) << "the host's clock is back";
}

} // namespace
