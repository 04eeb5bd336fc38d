// The whole run: start-up, then the game's steps until the program ends. Returns the
// exit status. Failures are reported by the one handler here; a quit ends the run at once
// with status 0 and the sound stopped.
#pragma once

struct Platform;
struct Run;
enum class Step;

int runGame(Platform& platform);
// The same on a run the caller made, so tests can look at its state afterwards.
int runGame(Run& run);
// Runs one step of the game and says which comes next.
Step runStep(Run& run, Step step);
// Runs the steps from the given one until the program ends, without the failure
// handler; for tests that start in the middle of a run.
void runSteps(Run& run, Step first);
