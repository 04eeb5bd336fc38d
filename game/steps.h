// The steps of the game's flow. Each step is a plain procedure over the run and returns
// the step that comes next; runGame runs them in a loop, so playing again a thousand
// times uses no more stack than playing once.
#pragma once

struct Run;

enum class Step { askGameOptions, startGame, playGame, runChallengeLadder, exitGame, finished };

// Title screen, CPU question, title files, colour test and title holders; once per run.
void startUp(Run& run);
// The option questions; then startGame.
Step askGameOptions(Run& run);
// Clears the screen and enters the graphics screen; then playGame.
Step startGame(Run& run);
// Landscape, opening tune, the targets, then the results; then runChallengeLadder.
Step playGame(Run& run);
// Hits, attempts, percentage and rank title.
void showResults(Run& run);
// What follows a game: a challenge, a ceremony, the play-again question or the end.
Step runChallengeLadder(Run& run);
// The last pause; then the program ends.
Step exitGame(Run& run);

// The number of targets a total plays: whole totals from 1 to 16777216 as they are, a
// total below 1 plays 10, a fraction the next whole number, a larger total 16777216.
float playableTargetTotal(float total);
// The rank of a whole-number hit percentage.
const char* rankTitleFor(float percentage);
