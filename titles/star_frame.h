// The star frame: asterisks that circle the border of the text screen, counter-clockwise,
// one step per phase and five phases to a cycle, until a key is pressed.
#pragma once
#include <string_view>

class TextScreen;
struct Platform;

inline constexpr std::string_view starPattern =
    "*    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    ";
inline constexpr int starPhasesPerCycle = 5;
// About 30 phases a second, so the eye can follow the stars.
inline constexpr int starPhasesPerSecond = 30;

// Draws phase 1 to 5 in the current colour: rows 1 and 22, and columns 80 and 1 of the
// rows between them. Every print starts at a locate and ends by column 80.
void drawStarPhase(TextScreen& text, int phase);

// Asterisks circle the border in the current colour until a key is pressed.
void runStarFrame(Platform& platform);
