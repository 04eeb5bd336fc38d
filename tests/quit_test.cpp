// A quit at every kind of moment of a run ends it at once: status 0, nothing shown after
// the quit, the sound stopped, the title files untouched.
#include "tests/game_fixture.h"
#include "tests/quit_signal_support.h"
#include <functional>
#include <poll.h>
#include <vector>

namespace {

constexpr host::Nanoseconds ms = ScriptedHost::millisecond;
constexpr host::Nanoseconds s = ScriptedHost::second;

const std::string oldLordBytes = "\"Old Lord\"\r\n";
const std::string oldKingBytes = "\"Old King\"\r\n";

// One run in a folder of its own holding the two title files.
struct QuitWorld : GameWorld {
    QuitWorld() {
        writeFile(lordFile, oldLordBytes);
        writeFile(kingFile, oldKingBytes);
    }
    TemporaryFolder folder; // constructed before the files are written, after the bases
    bool inputMarkAtQuit = false;
    // The quit the steering hook asks for: the window's (0), or this signal sent.
    int quitSignal = 0;
    void quit() {
        if (quitSignal != 0) {
            sendSignal(host, quitSignal);
        } else {
            host.requestQuit();
        }
    }
};

bool rowStartsWith(const TextScreen& text, int row, std::string_view start) {
    return textRow(text, row).rfind(start, 0) == 0;
}

struct QuitMoment {
    const char* label;
    // Types the keys that lead there and asks for the quit (at a time, from the steering
    // hook, or after a number of drawings).
    std::function<void(QuitWorld&)> arrange;
    // Whether the run stood where the row means when it was told to quit.
    std::function<bool(QuitWorld&, const ScriptedHost::QuitNotice&)> there;
    std::optional<host::Nanoseconds> quitAt; // the virtual time of the quit, when timed
    bool steered = false; // the quit is asked for from the steering hook, by w.quit()
};

void typeStartUp(QuitWorld& w) {
    w.host.type("x"); // title screen
    w.host.type("1"); // a fast processor
    w.host.type(" "); // ends the title holders' star frame
}

// Up to the first flight of a day game of one target.
void typeOneTargetGame(QuitWorld& w) {
    typeStartUp(w);
    w.answerQuestions("1", "4", "n", "d", "3", "5");
}

const std::vector<QuitMoment> quitMoments = {
    {"the title screen's key", [](QuitWorld& w) { w.host.quitAt(2 * s); },
     [](QuitWorld& w, const auto&) {
         return rowStartsWith(w.platform.text, 20, "            Press");
     },
     2 * s},
    {"the processor question",
     [](QuitWorld& w) {
         w.host.type("x");
         w.host.quitAt(2 * s);
     },
     [](QuitWorld& w, const auto&) {
         return textRow(w.platform.text, 21) == "Press 1 if you have a pentium";
     },
     2 * s},
    {"the pause after reading the title files",
     [](QuitWorld& w) {
         typeStartUp(w);
         w.host.quitAt(5 * ms);
     },
     [](QuitWorld& w, const auto&) { return w.run.errorPhase == ErrorPhase::titleFiles; }, 5 * ms},
    {"the colour test's busy-waits",
     [](QuitWorld& w) {
         typeStartUp(w);
         w.host.quitAt(21 * ms);
     },
     [](QuitWorld& w, const auto&) {
         return w.run.errorPhase == ErrorPhase::colourTest &&
                textRow(w.platform.text, 2) == "Testing colors";
     },
     21 * ms},
    {"the title holders' star frame",
     [](QuitWorld& w) {
         w.host.type("x1");
         w.host.quitAt(3 * s);
     },
     [](QuitWorld& w, const auto&) {
         return rowStartsWith(w.platform.text, 10, "                         The Lord of Vlorp") &&
                w.platform.text.cell(1, 1).foreground == 4;
     },
     3 * s},
    {"an option question",
     [](QuitWorld& w) {
         typeStartUp(w);
         w.host.steer = [&w](Platform& p) {
             if (rowStartsWith(p.text, 1, "How many Vlorps")) {
                 w.inputMarkAtQuit = p.text.inputMark();
                 w.quit();
             }
         };
     },
     [](QuitWorld& w, const auto&) { return w.inputMarkAtQuit; }, std::nullopt, true},
    {"the opening tune",
     [](QuitWorld& w) {
         typeOneTargetGame(w);
         w.host.steer = [&w](Platform& p) {
             if (p.graphics.shown() && p.music.sounding()) {
                 w.quit();
             }
         };
     },
     [](QuitWorld& w, const ScriptedHost::QuitNotice& notice) {
         return notice.sounding && w.run.score.launched < 0;
     },
     std::nullopt, true},
    {"a flight",
     [](QuitWorld& w) {
         typeOneTargetGame(w);
         w.host.steer = [&w](Platform&) {
             if (w.run.score.launched == 0 && w.run.target.left > 200) {
                 w.quit();
             }
         };
     },
     [](QuitWorld& w, const auto&) { return w.run.target.left > 200 && w.run.target.right < 640; },
     std::nullopt, true},
    {"the play-again question",
     [](QuitWorld& w) {
         typeOneTargetGame(w);
         w.host.steer = [&w](Platform& p) {
             if (w.run.score.launched == 1 && p.text.inputMark()) {
                 w.inputMarkAtQuit = true;
                 w.quit();
             }
         };
     },
     [](QuitWorld& w, const auto&) { return w.inputMarkAtQuit && w.run.percentage == 0; },
     std::nullopt, true},
    {"the challenge offer's key",
     [](QuitWorld& w) {
         typeStartUp(w);
         w.answerQuestions("10", "4", "n", "d", "3", "5");
         w.host.type("k");
         w.host.steer = [&w](Platform& p) {
             if (w.run.challengeLevel == ChallengeLevel::lordChallenge &&
                 w.run.score.launched == 10) {
                 w.quit();
                 return;
             }
             p.mouse.device.buttons = 1; // shoots every target
             p.mouse.device.x = static_cast<std::int16_t>(w.run.target.left + 25);
             p.mouse.device.y = static_cast<std::int16_t>(w.run.target.top + 8);
         };
     },
     [](QuitWorld& w, const auto&) {
         return w.run.score.hits == 10 && w.host.scriptLeft(); // the "k" was not read
     },
     std::nullopt, true},
    {"a long drawing: a night sky of 200000000 stars",
     [](QuitWorld& w) {
         typeStartUp(w);
         w.answerQuestions("1", "4", "n", "n", "200000000", "5");
         w.host.quitAfterDrawings(1'000'000);
     },
     [](QuitWorld& w, const ScriptedHost::QuitNotice& notice) {
         // Told inside the drawing: far fewer than all the stars have been drawn.
         return w.run.options.cloudOrStarCount == 200'000'000 &&
                notice.graphicsGeneration < 2'000'000 && w.run.score.launched < 0;
     },
     std::nullopt},
};

// Runs the row's game to its quit and checks that it ended there, at once.
void expectQuitThere(const QuitMoment& row, QuitWorld& w) {
    row.arrange(w);
    EXPECT_EQ(runGame(w.run), 0) << row.label;
    const auto& notice = w.host.quitNotice();
    ASSERT_TRUE(notice.has_value()) << row.label << ": the game was never told to quit";
    EXPECT_TRUE(row.there(w, *notice)) << row.label << ": the quit came somewhere else";
    if (row.quitAt) {
        EXPECT_EQ(notice->at, *row.quitAt) << row.label << ": told late";
    }
    EXPECT_EQ(w.host.now(), notice->at) << row.label << ": time passed after the quit";
    EXPECT_EQ(w.platform.graphics.generation(), notice->graphicsGeneration)
        << row.label << ": the graphics screen changed after the quit";
    // Unwinding a prompt takes its input mark away; nothing else changes.
    EXPECT_EQ(w.platform.text.generation(), notice->textGeneration + (w.inputMarkAtQuit ? 1 : 0))
        << row.label << ": the text screen changed after the quit";
    EXPECT_FALSE(w.platform.text.inputMark()) << row.label;
    EXPECT_FALSE(w.platform.music.sounding()) << row.label << ": the sound goes on";
    EXPECT_EQ(readFile(lordFile), oldLordBytes) << row.label;
    EXPECT_EQ(readFile(kingFile), oldKingBytes) << row.label;
}

TEST(Quit, EndsTheRunAtOnceAtEveryKindOfMoment) {
    for (const QuitMoment& row : quitMoments) {
        QuitWorld w;
        expectQuitThere(row, w);
    }
}

// Each signal that would end the program is a quit like the close button: sent from the
// steering hook at one of the moments that quit from there, in turn, the run ends there
// at once with status 0, the sound stopped and the title files untouched.
TEST(Quit, EverySignalThatWouldEndTheProgramIsAQuit) {
    std::vector<const QuitMoment*> steered;
    for (const QuitMoment& row : quitMoments) {
        if (row.steered) {
            steered.push_back(&row);
        }
    }
    ASSERT_FALSE(steered.empty());
    std::size_t next = 0;
    for (const EndingSignal& signal : endingSignals()) {
        const QuitMoment& row = *steered[next++ % steered.size()];
        const std::string end = inChildTakingSignals([&] {
            QuitWorld w;
            w.quitSignal = signal.number;
            expectQuitThere(row, w);
            pollfd wake{quitSignalDescriptor(), POLLIN, 0};
            EXPECT_EQ(::poll(&wake, 1, 0), 1) << "nothing wakes a wait for the signal";
        });
        EXPECT_EQ(end, "ended well") << signal.name << " at " << row.label;
    }
}

// A broken pipe is no quit: the run goes on as if it had not come, and the program lives.
TEST(Quit, ABrokenPipeIsNoQuit) {
    const std::string end = inChildTakingSignals([] {
        QuitWorld w;
        typeStartUp(w);
        bool sent = false;
        w.host.steer = [&](Platform& p) {
            if (!sent && rowStartsWith(p.text, 1, "How many Vlorps")) {
                sent = true;
                sendSignal(w.host, SIGPIPE);
            }
        };
        EXPECT_THROW(runGame(w.run), ScriptExhausted) << "the run went on to the next answer";
        EXPECT_TRUE(sent);
        EXPECT_FALSE(w.host.quitNotice().has_value()) << "SIGPIPE quit the run";
        pollfd wake{quitSignalDescriptor(), POLLIN, 0};
        EXPECT_EQ(::poll(&wake, 1, 0), 0) << "SIGPIPE wakes a wait";
    });
    EXPECT_EQ(end, "ended well");
}

} // namespace
