// The whole run: start-up, then the game's steps until the program ends. Returns the
// exit status. Failures are reported by the one handler here; QuitRequest passes through.
#pragma once

struct Platform;

int runGame(Platform& platform);
