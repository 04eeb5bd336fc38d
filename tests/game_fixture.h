// A fresh run for the game-flow tests: the platform, the scripted host, the run record,
// and a temporary working folder holding the two title files.
#pragma once
#include "game/run_game.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/test_support.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

inline void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run on the scripted host, with the helpers the game-flow tests share.
struct GameWorld {
    GameWorld() = default;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The answers of one set of option questions, each followed by Enter.
    void answerQuestions(const std::string& targets, const std::string& speed,
                         const std::string& invisible, const std::string& dayOrNight,
                         const std::string& cloudsOrStars, const std::string& trees) {
        for (const std::string* answer :
             {&targets, &speed, &invisible, &dayOrNight, &cloudsOrStars, &trees}) {
            host.typeLine(*answer);
        }
    }

    // The pointer at an offset from the target's left and top edges, with these buttons
    // held, at every pump.
    void holdPointerAt(float dx, float dy, std::uint16_t buttons = 1) {
        host.steer = [this, dx, dy, buttons](Platform& p) {
            p.mouse.device.buttons = buttons;
            p.mouse.device.x = static_cast<std::int16_t>(run.target.left + dx);
            p.mouse.device.y = static_cast<std::int16_t>(run.target.top + dy);
        };
    }

    // Holds the left button at the centre of every target from its first frame on.
    void shootEveryTarget() { holdPointerAt(25, 8); }

    // Sets the options as the questions would and starts a game on the graphics screen.
    void prepareGame(float targets, float speed = 4, bool night = false) {
        run.options.targetTotal = targets;
        run.options.speed = speed;
        run.options.invisibleTargets = true;
        run.options.night = night;
        run.options.cloudOrStarCount = 3;
        run.options.treeCount = 5;
        run.colours = night ? nightColours : dayColours;
        run.score.reset();
        run.errorPhase = ErrorPhase::game;
        platform.display.enterGraphicsMode();
    }

    Platform platform;
    ScriptedHost host{platform};
    Run run{platform};
};

// Each test in a folder of its own holding the two title files.
class GameTest : public ::testing::Test, protected GameWorld {
protected:
    GameTest() {
        writeFile("demi.hi", "\"Old Lord\"\r\n");
        writeFile("god.hi", "\"Old King\"\r\n");
    }

    TemporaryFolder folder;
};
