// The landscape of a game and the three steps of the flight loop, over the run-wide state.
#pragma once

struct Run;

// One-pixel steps a target moves per frame, in every game.
inline constexpr int stepsPerFrame = 20;
inline constexpr float explosionRadius = 50;
inline constexpr float explosionAspect = 0.3F;

enum class FrameOutcome { flying, hit, escaped };

// The landscape at the start of every game, in the run's colours and counts: the
// backdrop, the trees, then the stars by night or the clouds by day.
void drawLandscape(Run& run);

// Redraws the sun or moon and counts the launch; false when the game is over, else
// places a new target at a random height in a random colour.
bool launchTarget(Run& run);
// Reads the mouse, waits, shows the hits, tests for a hit and moves the target.
FrameOutcome flyFrame(Run& run);
// Erases the hit target and shows the rings of the explosion.
void explodeTarget(Run& run);
