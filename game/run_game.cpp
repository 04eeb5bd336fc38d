// The run from start to end: start-up, then the steps of the game in one loop, and the
// one failure handler that reports the error phase's message.
#include "game/run_game.h"
#include "game/messages.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/errors.h"
#include "platform/platform.h"

namespace {
// How long the last message stays up when no key is pressed.
constexpr double messagePolls = 600;
constexpr double passesPerMessagePoll = 10'000; // 0.1 s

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
// The window closes when the program ends, so a closing message stays on the screen
// until the player presses a key, or for a minute.
void keepMessageOnScreen(Platform& p) {
    while (!p.keyboard.pollKey().empty()) {
    }
    for (int poll = 0; poll < messagePolls; ++poll) {
        if (!p.keyboard.pollKey().empty()) {
            return;
        }
        p.pacer.busyWait(passesPerMessagePoll);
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
    platform.music.stop();
    return 0;
}
