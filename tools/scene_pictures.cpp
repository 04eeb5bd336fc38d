// Writes our day and night pictures, made from the grid of colour numbers: the landscape
// of a run's first game, drawn by the game's own code.
// scene_pictures <folder> gives <folder>/day.png and <folder>/night.png.
#include "game/flight.h"
#include "game/run_state.h"
#include "platform/desktop/png_file.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "scenery/scenery.h"
#include <exception>
#include <iostream>
#include <string>

namespace {

struct Scene {
    const char* name;
    bool night;
    float cloudOrStarCount;
    float treeCount;
};

constexpr Scene scenes[] = {{"day", false, 5, 20}, {"night", true, 200, 20}};

// On a fresh platform with a host for the clock, as a run's first game draws it: the
// question colour is the only random number drawn before the landscape, and the sun or
// moon comes with the first launch.
void drawFirstLandscape(Platform& platform, const Scene& scene) {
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: scene_pictures <folder>\n";
        return 2;
    }
    try {
        for (const Scene& scene : scenes) {
            Platform platform;
            ScriptedHost host(platform);
            drawFirstLandscape(platform, scene);
            const std::string path = std::string(argv[1]) + "/" + scene.name + ".png";
            desktop::writePng(path, platform.graphics.pixels());
            std::cout << "wrote " << path << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "scene_pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
