// The set-piece text screens: the title screen, the title holders, the two crowning
// ceremonies and the star frame that runs around the border until a key is pressed.
#pragma once
#include "titles/title_files.h"

struct Platform;

// "VLORP Ver. 1.6" and "Press any key to play."; waits for a key.
void showTitleScreen(Platform& platform);
// The Lord and the King read at start-up, then the star frame in colour 4.
void showTitleHolders(Platform& platform, const TitleHolders& holders);
// Name entry on the graphics screen, then the announcement on the text screen, the star
// frame, and the new name written to demi.hi (Lord) or god.hi (King). A quit after the
// announcement writes the name first and goes on as a quit.
void crownLord(Platform& platform);
void crownKing(Platform& platform);
// Asterisks circle the border in the current colour until a key is pressed.
void runStarFrame(Platform& platform);
