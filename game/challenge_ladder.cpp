// What follows a game: a perfect result climbs the challenge ladder to the titles of
// Lord and King; otherwise the player may play again or quit.
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "titles/ceremonies.h"

namespace {
constexpr float topResultAbove = 90;
constexpr float challengeTargets = 10;
constexpr float challengeSpeed = 4;
constexpr double pauseBeforeChallenge = 4800;  // not scaled by the CPU factor
constexpr double pauseBeforeCeremony = 4800;   // plus the CPU factor
constexpr double pauseAfterLordMessage = 5000; // plus the CPU factor
constexpr double exitPausePerFactor = 20;

void applyChallengeSettings(Run& run) {
    run.options.targetTotal = challengeTargets;
    run.options.speed = challengeSpeed;
    run.score.reset();
}

Step offerChallenge(Run& run) {
    Platform& p = run.platform;
    p.pacer.busyWait(pauseBeforeChallenge);
    p.text.clearScreen();
    p.text.printLine("Are you obsessed or something?");
    p.text.printLine("Then again, any idiot can get perfect in EASY mode!");
    p.text.printLine("You wanna challange?");
    p.text.printLine("Well, you just got one!");
    p.text.printLine("Press any key to continue.... if you're not scared!");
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
    p.pacer.busyWait(run.cpuFactor + pauseBeforeCeremony);
    p.text.clearScreen();
    crownLord(p);
    p.text.clearScreen();
    p.display.enterGraphicsMode();
    p.text.printLine("Geez, you annoy me!  Lord of Vlorp, eh!  Lets see you become king!");
    applyChallengeSettings(run);
    p.pacer.busyWait(run.cpuFactor + pauseAfterLordMessage);
    p.text.clearScreen();
    return Step::playGame;
}

Step crownKingAndEnd(Run& run) {
    Platform& p = run.platform;
    p.text.printLine("Uhh... do you have anything better to do?");
    p.pacer.busyWait(run.cpuFactor + pauseBeforeCeremony);
    p.text.clearScreen();
    crownKing(p);
    p.text.clearScreen();
    p.text.printLine("King error: You are just too good!  Go do something else!");
    run.endsOnMessage = true;
    return Step::exitGame;
}

Step askPlayAgain(Run& run) {
    const std::string answer = run.platform.keyboard.askText("Play Again (Y/N)", true);
    if (answer == "Y" || answer == "y") {
        return Step::askGameOptions;
    }
    return Step::exitGame;
}
} // namespace

Step runChallengeLadder(Run& run) {
    const bool topResult = run.percentage > topResultAbove;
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
    run.platform.pacer.busyWait(run.cpuFactor * exitPausePerFactor);
    return Step::finished;
}
