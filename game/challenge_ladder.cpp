// What follows a game: a perfect result climbs the challenge ladder to the titles of
// Lord and King; otherwise the player may play again or quit.
#include "game/messages.h"
#include "game/pauses.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "titles/crowning.h"

namespace {
// The percentage is a whole number and the comparison is strict, so 91 is the lowest result that
// climbs: of 10 targets, 9 hits stay at 90 and 10 give 100.
constexpr float topResultAbove = 90;
constexpr float challengeTargets = 10;
constexpr float challengeSpeed = 4;

// The reset is as necessary as the settings: launched ends a game equal to the total, and going on
// from 10 to 11 would miss the equality test by which launchTarget ends the game. Invisible
// targets, day or night and the scenery stay as the player chose them.
void applyChallengeSettings(Run& run) {
    run.options.targetTotal = challengeTargets;
    run.options.speed = challengeSpeed;
    run.score.reset();
}

Step offerChallenge(Run& run) {
    Platform& p = run.platform;
    p.pacer.busyWait(pausePasses(pauseBeforeChallengeText, run.cpuFactor));
    p.text.clearScreen();
    for (const char* line : challengeOffer) {
        p.text.printLine(line);
    }
    run.challengeLevel = ChallengeLevel::lordChallenge;
    // Any key ends the wait, one typed during the game included; waiting for it rather
    // than polling in a loop keeps the processor idle.
    p.keyboard.waitKey();
    p.text.clearScreen();
    applyChallengeSettings(run);
    return Step::playGame;
}

Step crownLordAndChallengeKing(Run& run) {
    Platform& p = run.platform;
    run.challengeLevel = ChallengeLevel::kingChallenge;
    p.pacer.busyWait(pausePasses(pauseBeforeLordCeremony, run.cpuFactor));
    p.text.clearScreen();
    crownLord(p);
    p.text.clearScreen();
    // Returning playGame passes over startGame, where the graphics screen is otherwise entered, so
    // it is entered here after the ceremony.
    p.display.enterGraphicsMode();
    p.text.printLine(lordMessage);
    applyChallengeSettings(run);
    p.pacer.busyWait(pausePasses(pauseAfterLordMessage, run.cpuFactor));
    p.text.clearScreen();
    return Step::playGame;
}

Step crownKingAndEnd(Run& run) {
    Platform& p = run.platform;
    p.text.printLine(beforeKingMessage);
    p.pacer.busyWait(pausePasses(pauseBeforeKingCeremony, run.cpuFactor));
    p.text.clearScreen();
    crownKing(p);
    p.text.clearScreen();
    p.text.printLine(kingEndMessage);
    // Makes playUntilTheEnd hold this message for a key, a click or a minute once exitGame has
    // paused.
    run.endsOnMessage = true;
    return Step::exitGame;
}

Step askPlayAgain(Run& run) {
    const std::string answer = run.platform.keyboard.askText(playAgainQuestion, true);
    if (answer == "Y" || answer == "y") {
        return Step::askGameOptions;
    }
    return Step::exitGame;
}
} // namespace

Step runChallengeLadder(Run& run) {
    const bool topResult = run.percentage > topResultAbove;
    // Five hits out of five give 100 too, but from a total below 10 they lead to askPlayAgain. The
    // later rungs need no such check, as applyChallengeSettings has fixed their total.
    if (run.challengeLevel == ChallengeLevel::ordinary && topResult &&
        run.options.targetTotal >= challengeTargets) {
        return offerChallenge(run);
    }
    if (run.challengeLevel == ChallengeLevel::lordChallenge && topResult) {
        return crownLordAndChallengeKing(run);
    }
    if (run.challengeLevel == ChallengeLevel::kingChallenge && topResult) {
        return crownKingAndEnd(run);
    }
    return askPlayAgain(run);
}

Step exitGame(Run& run) {
    // The CPU factor multiplies this pause: 20 passes at factor 1, 20 000 at 1000.
    run.platform.pacer.busyWait(pausePasses(pauseAtExit, run.cpuFactor));
    return Step::finished;
}
