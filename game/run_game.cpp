// The run from start to end: start-up, then the steps of the game in one loop, the one
// failure handler that reports the error phase's message, and the end on a quit.
#include "game/run_game.h"
#include "game/messages.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include <cstdio>

namespace {
// How long the last message stays up when no key is pressed: a minute, with a look at
// the keyboard and the mouse every 10 ms.
constexpr int messagePolls = 6000;
constexpr double passesPerMessagePoll = 1000;

const char* failureMessage(ErrorPhase phase) {
    switch (phase) {
    case ErrorPhase::titleFiles:
        return titleFilesFailure;
    case ErrorPhase::colourTest:
        return colourTestFailure;
    case ErrorPhase::game:
        break;
    }
    return gameFailure;
}

} // namespace

Step runStep(Run& run, Step step) {
    switch (step) {
    case Step::askGameOptions:
        return askGameOptions(run);
    case Step::startGame:
        return startGame(run);
    case Step::playGame:
        return playGame(run);
    case Step::runChallengeLadder:
        return runChallengeLadder(run);
    case Step::exitGame:
        return exitGame(run);
    case Step::finished:
        break;
    }
    return Step::finished;
}

namespace {
// Whether a mouse button went down since the last look: a press counted by the host, or
// (for a host that only keeps the buttons held) a button held now and not before.
class ClickWatch {
public:
    explicit ClickWatch(const PointerDevice& device)
        : device_(device), presses_(device.presses), held_(device.buttons != 0) {}
    bool clicked() {
        const bool held = device_.buttons != 0;
        const bool clicked = device_.presses != presses_ || (held && !held_);
        presses_ = device_.presses;
        held_ = held;
        return clicked;
    }

private:
    const PointerDevice& device_;
    std::uint16_t presses_;
    bool held_;
};

// The window closes when the program ends, so a closing message stays on the screen
// until the player presses a key or clicks, or for a minute.
void keepMessageOnScreen(Platform& p) {
    while (!p.keyboard.pollKey().empty()) {
    }
    ClickWatch clicks(p.mouse.device);
    for (int poll = 0; poll < messagePolls; ++poll) {
        if (!p.keyboard.pollKey().empty() || clicks.clicked()) {
            return;
        }
        p.pacer.busyWait(passesPerMessagePoll);
    }
}

// Start-up and the game's steps; a failure ends on its phase's message, held in the
// window like the message of a King.
void playUntilTheEnd(Run& run) {
    Platform& platform = run.platform;
    try {
        startUp(run);
        runSteps(run, Step::askGameOptions);
    } catch (const PlatformError&) {
        if (!run.errorPhase) {
            throw; // before any phase the host reports the failure itself
        }
        platform.text.clearScreen();
        platform.text.printLine(failureMessage(*run.errorPhase));
        run.endsOnMessage = true;
    }
    if (run.endsOnMessage) {
        keepMessageOnScreen(platform);
    }
}
} // namespace

void runSteps(Run& run, Step first) {
    for (Step step = first; step != Step::finished;) {
        step = runStep(run, step);
    }
}

int runGame(Platform& platform) {
    Run run(platform);
    return runGame(run);
}

int runGame(Run& run) {
    try {
        playUntilTheEnd(run);
    } catch (const QuitRequest& quit) {
        // The window is closing: a failure met on the way out is told on standard error.
        if (quit.failedOnTheWay) {
            std::fprintf(stderr, "%s\n", failureMessage(run.errorPhase.value_or(ErrorPhase::game)));
        }
    }
    run.platform.music.stop();
    return 0;
}
