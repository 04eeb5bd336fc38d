// Writes our day and night pictures, made from the grid of colour numbers: the landscape
// of a run's first game, drawn by the game's own code.
// scene_pictures <folder> gives <folder>/day.png and <folder>/night.png.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup/png_file.h"
#include "tools/readme_scenes.h"
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: scene_pictures <folder>\n";
        return 2;
    }
    try {
        for (const Scene& scene : {dayScene, nightScene}) {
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
