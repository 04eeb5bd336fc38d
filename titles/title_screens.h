// The set-piece text screens of the start: the title screen and the title holders.
#pragma once
#include "titles/title_files.h"

struct Platform;

// "VLORP Ver. 1.6" and "Press any key to play."; waits for a key.
void showTitleScreen(Platform& platform);
// The Lord and the King read at start-up, then the star frame in colour 4.
void showTitleHolders(Platform& platform, const TitleHolders& holders);
