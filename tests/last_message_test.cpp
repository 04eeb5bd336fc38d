// The last message of a run (a failure's, or the King's) stays in the window for about a
// minute, and a key, a click or a quit ends it at once with status 0.
#include "tests/game_fixture.h"
#include <functional>
#include <vector>

namespace {

constexpr host::Nanoseconds ms = ScriptedHost::millisecond;
constexpr host::Nanoseconds s = ScriptedHost::second;

struct LastMessage {
    const char* label;
    std::string text; // row 1 of the text screen
    // Writes the title files the run needs and types its keys up to the message.
    std::function<void(GameWorld&)> arrange;
};

const std::vector<LastMessage> lastMessages = {
    {"the missing-files failure", "Missing files: You don't have demi.hi and god.hi!",
     [](GameWorld& w) { w.host.type("x1"); }},
    {"the King error", "King error: You are just too good!  Go do something else!",
     [](GameWorld& w) {
         writeFile(lordFile, "\"Old Lord\"\r\n");
         writeFile(kingFile, "\"Old King\"\r\n");
         w.host.type("x1 ");
         w.answerQuestions("10", "4", "n", "d", "3", "5");
         w.host.type("k");
         w.host.typeLine("Alice");
         w.host.type(" ");
         w.host.typeLine("Bob");
         w.host.type(" ");
     }},
};

PointerDevice pressed(std::uint16_t buttons, std::uint16_t presses) {
    PointerDevice device;
    device.buttons = buttons;
    device.presses = presses;
    return device;
}

struct Ending {
    const char* label;
    // What happens at the time (from the message on), if anything.
    std::function<void(ScriptedHost&, host::Nanoseconds)> schedule;
    host::Nanoseconds heldFor; // from the first pump that finds the message to the end
};

const std::vector<Ending> endings = {
    {"nothing", [](ScriptedHost&, host::Nanoseconds) {}, 60 * s},
    {"a key",
     [](ScriptedHost& h, host::Nanoseconds at) {
         h.keyAt(at, Key{'q', 0});
     },
     5 * s},
    {"a button held down",
     [](ScriptedHost& h, host::Nanoseconds at) { h.pointerAt(at, pressed(1, 0)); }, 5 * s},
    {"a click between two looks at the mouse",
     [](ScriptedHost& h, host::Nanoseconds at) { h.pointerAt(at, pressed(0, 1)); }, 5 * s},
    {"a quit", [](ScriptedHost& h, host::Nanoseconds at) { h.quitAt(at); }, 5 * s},
};

TEST(LastMessage, StaysAMinuteUntilAKeyAClickOrAQuit) {
    for (const LastMessage& message : lastMessages) {
        for (const Ending& ending : endings) {
            const std::string label = std::string(message.label) + ", " + ending.label;
            const TemporaryFolder folder;
            GameWorld w;
            message.arrange(w);
            std::optional<host::Nanoseconds> shownAt;
            w.host.steer = [&](Platform& p) {
                if (shownAt) {
                    return;
                }
                if (textRow(p.text, 1) == message.text) {
                    shownAt = w.host.now();
                    p.mouse.device = PointerDevice{}; // the shooting hand lets go
                    ending.schedule(w.host, *shownAt + 5 * s);
                    return;
                }
                p.mouse.device.buttons = 1; // shoots every target
                p.mouse.device.x = static_cast<std::int16_t>(w.run.target.left + 25);
                p.mouse.device.y = static_cast<std::int16_t>(w.run.target.top + 8);
            };
            EXPECT_EQ(runGame(w.run), 0) << label;
            ASSERT_TRUE(shownAt.has_value()) << label << ": the message never stood on row 1";
            const host::Nanoseconds held = w.host.now() - *shownAt;
            EXPECT_GE(held, ending.heldFor) << label;
            EXPECT_LE(held, ending.heldFor + 20 * ms) << label << ": the hold did not end at once";
            EXPECT_EQ(textRow(w.platform.text, 1), message.text) << label;
            EXPECT_FALSE(w.platform.music.sounding()) << label;
        }
    }
}

} // namespace
