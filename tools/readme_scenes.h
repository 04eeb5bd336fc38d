// The day and night scenes of our README pictures: the landscape of a run's first game
// with these answers, drawn by the game's own code. The picture tool writes them and a
// test pins them.
#pragma once
#include "game/run_state.h"
#include "game/target_flight.h"
#include "platform/platform.h"
#include "scenery/scenery.h"

struct Scene {
    const char* name;
    bool night;
    float cloudOrStarCount;
    float treeCount;
};

inline constexpr Scene dayScene{"day", false, 5, 20};
inline constexpr Scene nightScene{"night", true, 200, 20};

// On a fresh platform with a host for the clock, as a run's first game draws it: the
// question colour is the only random number drawn before the landscape, and the sun or
// moon comes with the first launch.
inline void drawFirstLandscape(Platform& platform, const Scene& scene) {
    Run run(platform);
    run.options.night = scene.night;
    run.options.cloudOrStarCount = scene.cloudOrStarCount;
    run.options.treeCount = scene.treeCount;
    run.colours = scene.night ? nightColours : dayColours;
    platform.random.nextRandom();
    platform.display.enterGraphicsMode();
    drawLandscape(run);
    drawSunOrMoon(platform.graphics, run.colours.sunMoonColour);
}
