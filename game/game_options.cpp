// The option questions that set up a game: how many targets, how fast, invisible
// targets, day or night, clouds or stars and trees, each answer corrected as it comes.
#include "game/messages.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include <cmath>

namespace {
constexpr float defaultTargetTotal = 10;
constexpr float largestCountableTotal = 16777216; // a float counter still steps by 1 here
constexpr float maxCloudsOrTrees = 300;
constexpr int promptColours = 14;

bool isNo(const std::string& answer) {
    return answer == "N" || answer == "n";
}
} // namespace

// launchTarget ends the game when its count, rising by 1, equals the total, so the total must be a
// whole number the count can reach: 2.5 would be stepped over and becomes 3. Above the upper limit
// adding 1 no longer changes a float, and the count would stand still.
float playableTargetTotal(float total) {
    if (total < 1) {
        return defaultTargetTotal;
    }
    if (total > largestCountableTotal) {
        return largestCountableTotal;
    }
    return std::ceil(total);
}

Step askGameOptions(Run& run) {
    Platform& p = run.platform;
    GameOptions& options = run.options;
    run.challengeLevel = ChallengeLevel::ordinary;
    // Takes over from the colour test's phase, so a failure from here on gets the general message.
    run.errorPhase = ErrorPhase::game;
    p.text.clearScreen();
    // A draw of 0 gives colour 1 and a draw of 0.5 gives 8; adding 1 keeps colour 0 out.
    const int promptColour =
        static_cast<int>(std::floor(p.random.nextRandom() * promptColours)) + 1;
    p.text.setColour(promptColour);

    options.targetTotal = p.keyboard.askNumber(targetTotalQuestion, true);
    if (options.targetTotal == 0) {
        options.targetTotal = defaultTargetTotal;
    }
    options.targetTotal = playableTargetTotal(options.targetTotal);
    run.score.reset();
    options.speed = p.keyboard.askNumber(speedQuestion, true);
    options.invisibleTargets = !isNo(p.keyboard.askText(invisibleQuestion, true));
    // Repeats the question until the answer is D or N in either case. The night flag and the
    // colours must change together: drawLandscape picks stars or clouds by the first and paints
    // with the second.
    for (;;) {
        const std::string dayOrNight = p.keyboard.askText(dayOrNightQuestion, true);
        // Speed 0 still waits one pass a frame, because framePasses adds 1.
        if (options.speed < 0) {
            options.speed = 0;
        }
        if (dayOrNight == "D" || dayOrNight == "d") {
            options.night = false;
            run.colours = dayColours;
            break;
        }
        if (dayOrNight == "N" || dayOrNight == "n") {
            options.night = true;
            run.colours = nightColours;
            break;
        }
    }
    options.cloudOrStarCount =
        p.keyboard.askNumber(options.night ? starsQuestion : cloudsQuestion, true);
    if (options.cloudOrStarCount <= 0) {
        options.cloudOrStarCount = 1;
    }
    // The upper limit is for clouds; a large number of stars stays as typed.
    if (!options.night && options.cloudOrStarCount > maxCloudsOrTrees) {
        options.cloudOrStarCount = maxCloudsOrTrees;
    }
    options.treeCount = p.keyboard.askNumber(treesQuestion, true);
    if (options.treeCount > maxCloudsOrTrees) {
        options.treeCount = maxCloudsOrTrees;
    }
    return Step::startGame;
}
