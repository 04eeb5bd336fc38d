// The game itself: the landscape, the opening tune, and one target after another flying
// from the left edge to the right until the chosen number has flown.
#include "game/target_flight.h"
#include "game/messages.h"
#include "game/pauses.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "game/tunes.h"
#include "platform/platform.h"
#include "scenery/scenery.h"
#include <cmath>

namespace {
constexpr float targetWidth = 50;  // columns, edges included
constexpr float targetHeight = 16; // rows, edges included
constexpr float highestTop = 299;
constexpr float escapeColumn = 640;
constexpr int targetColours = 14;
constexpr float visibleStandIn = 14; // yellow, in place of a target the sky would hide
} // namespace

// The backdrop comes first so that the trees and the clouds or stars stand on top of it. The sun
// or moon is left to launchTarget.
void drawLandscape(Run& run) {
    Platform& p = run.platform;
    drawBackdrop(p, run.colours.skyColour, run.colours.groundColour);
    drawTrees(p, run.colours.treeColour, run.options.treeCount);
    if (run.options.night) {
        drawStars(p, run.options.cloudOrStarCount);
    } else {
        drawClouds(p, run.options.cloudOrStarCount);
    }
}

Step startGame(Run& run) {
    run.platform.text.clearScreen();
    run.platform.display.enterGraphicsMode();
    return Step::playGame;
}

Step playGame(Run& run) {
    drawLandscape(run);
    run.platform.music.play(openingTune);
    while (launchTarget(run)) {
        FrameOutcome outcome = FrameOutcome::flying;
        while (outcome == FrameOutcome::flying) {
            outcome = flyFrame(run);
        }
    }
    showResults(run);
    return Step::runChallengeLadder;
}

// Both counters start at -1, so with a total of 10 the first ten calls bring launched to 0 to 9
// and launch a target; the eleventh makes it 10 and returns false. attempts is then 10 as well,
// the number flown, which showResults divides by.
bool launchTarget(Run& run) {
    Platform& p = run.platform;
    // Targets leave sky colour behind them, so a sun or moon they crossed is made whole again
    // before the next flight.
    drawSunOrMoon(p.graphics, run.colours.sunMoonColour);
    run.score.launched += 1;
    run.score.attempts += 1;
    if (run.score.launched == run.options.targetTotal) {
        return false;
    }
    p.random.randomize(p.clock.secondsSinceMidnight());
    p.mouse.showPointer();
    Target& t = run.target;
    // A draw of 0 gives row 1 and a draw of 0.5 gives 150; from the lowest start, 299, the box
    // reaches down to row 314.
    t.top = std::floor(p.random.nextRandom() * highestTop) + 1;
    t.left = 1;
    t.bottom = t.top + targetHeight - 1;
    t.right = t.left + targetWidth - 1;
    t.colour = std::floor(p.random.nextRandom() * targetColours) + 1;
    if (t.colour == run.colours.skyColour && !run.options.invisibleTargets) {
        t.colour = visibleStandIn;
    }
    if (run.challengeLevel == ChallengeLevel::kingChallenge) {
        t.colour = run.colours.skyColour;
    }
    p.graphics.fillBox(t.left, t.top, t.right, t.bottom, t.colour);
    return true;
}

// The mouse is read before the wait and tested against the box before it moves, so a shot counts
// where the target stood when the frame began.
FrameOutcome flyFrame(Run& run) {
    Platform& p = run.platform;
    Target& t = run.target;
    const MouseState mouse = p.mouse.readStatus();
    p.pacer.busyWait(framePasses(run.options.speed, run.cpuFactor));
    p.text.locate(2, 1);
    p.text.print(hitsLabel);
    p.text.printNumberLine(run.score.hits);

    const bool inside =
        mouse.x > t.left && mouse.x < t.right && mouse.y > t.top && mouse.y < t.bottom;
    if (inside && mouse.leftDown != 0) {
        explodeTarget(run);
        return FrameOutcome::hit;
    }
    // Shifts the box a column at a time by wiping its left edge and adding a new right edge; the
    // columns between are left alone. Wiping comes before the move, so column 639 is cleared
    // before the left edge reaches 640 and the flight ends.
    for (int step = 0; step < stepsPerFrame; ++step) {
        p.graphics.drawLine(t.left, t.top, t.left, t.top + targetHeight - 1, run.colours.skyColour);
        t.right += 1;
        t.left += 1;
        if (t.left >= escapeColumn) {
            t.left = escapeColumn;
            break;
        }
        p.graphics.drawLine(t.right, t.bottom, t.right, t.bottom - (targetHeight - 1), t.colour);
    }
    if (t.left == escapeColumn) {
        p.music.play(missTune);
        return FrameOutcome::escaped;
    }
    return FrameOutcome::flying;
}

// The shrinking rings must repeat the centre, radii and aspect of the growing ones, as they wipe
// them by drawing over them in sky colour. With the box at column 1 and row 1 the centre is 26,
// 8.5.
void explodeTarget(Run& run) {
    Platform& p = run.platform;
    const Target& t = run.target;
    run.score.hits += 1;
    p.graphics.fillBox(t.left, t.top, t.right, t.bottom, run.colours.skyColour);
    const float centreX = t.left + 25;
    const float centreY = t.top + 7.5F;
    p.music.play(hitTune);
    for (float radius = 1; radius <= explosionRadius; radius += 1) {
        p.graphics.drawEllipse(centreX, centreY, radius, t.colour, explosionAspect);
        p.pacer.busyWait(pausePasses(pausePerExplosionRing, run.cpuFactor));
    }
    for (float radius = explosionRadius; radius >= 1; radius -= 1) {
        p.graphics.drawEllipse(centreX, centreY, radius, run.colours.skyColour, explosionAspect);
        p.pacer.busyWait(pausePasses(pausePerExplosionRing, run.cpuFactor));
    }
}
