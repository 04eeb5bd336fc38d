// The run-wide state of the game: the answers of the questions, the colours of the
// landscape, the score of the game in progress, the target in flight, the rung of the
// challenge ladder and the error phase. One Run lives for the whole program run.
#pragma once
#include "titles/title_files.h"
#include <optional>
#include <string>

struct Platform;

// The rungs of the challenge ladder; compared for equality as single-precision numbers.
struct ChallengeLevel {
    static constexpr float ordinary = 0;
    static constexpr float lordChallenge = 1;
    static constexpr float kingChallenge = 2;
};

// Selects the failure handler's message.
enum class ErrorPhase { titleFiles, colourTest, game };

struct GameOptions {
    float targetTotal = 0;
    float speed = 0;
    bool invisibleTargets = true;
    bool night = false;
    float cloudOrStarCount = 0;
    float treeCount = 0;
};

struct ColourScheme {
    float skyColour;
    float sunMoonColour;
    float groundColour;
    float treeColour;
};

inline constexpr ColourScheme dayColours{9, 14, 10, 2};
inline constexpr ColourScheme nightColours{1, 15, 2, 10};

// The counters of the current game. launched and attempts start at -1 because the
// advance at the start of a launch also runs before the very first target.
struct ScoreCard {
    float launched = -1;
    float attempts = -1;
    float hits = 0;

    void reset() { *this = ScoreCard{}; }
};

// The one target in flight: a 50 x 16 box, edges inclusive.
struct Target {
    float left = 1;
    float top = 1;
    float right = 50;
    float bottom = 16;
    float colour = 14;
};

struct Run {
    explicit Run(Platform& platform) : platform(platform) {}

    Platform& platform;
    float cpuFactor = 1;
    GameOptions options;
    ColourScheme colours = dayColours;
    ScoreCard score;
    Target target;
    float challengeLevel = ChallengeLevel::ordinary;
    float percentage = 0;
    std::string rankTitle;
    TitleHolders titleHolders;
    std::optional<ErrorPhase> errorPhase;
    // The run ended on a message the player should read: the window keeps it a while.
    bool endsOnMessage = false;
};
