// The day and night landscapes of our README pictures and of the picture fixtures,
// drawn as the first game of a run draws them.
#pragma once
#include "game/run_state.h"
#include "platform/platform.h"
#include "scenery/scenery.h"

struct SceneRecipe {
    const char* name;
    bool night;
    float cloudOrStarCount;
    float treeCount;
};

inline constexpr SceneRecipe dayScene{"day", false, 5, 20};
inline constexpr SceneRecipe nightScene{"night", true, 200, 20};

// On a fresh platform with a host for the clock: the question colour is the only random
// number drawn before the landscape, as in a run's first game.
inline void drawScene(Platform& platform, const SceneRecipe& scene) {
    const ColourScheme& colours = scene.night ? nightColours : dayColours;
    platform.random.nextRandom();
    platform.graphics.enterGraphicsMode();
    drawBackdrop(platform.graphics, colours.skyColour, colours.groundColour);
    drawTrees(platform, colours.treeColour, scene.treeCount);
    if (scene.night) {
        drawStars(platform, scene.cloudOrStarCount);
    } else {
        drawClouds(platform, scene.cloudOrStarCount);
    }
    drawSunOrMoon(platform.graphics, colours.sunMoonColour);
}
