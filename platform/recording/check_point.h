// Check points: what a replay compares with the recording to know it is still on the
// recorded path. The shown screen and the pointer on it, a hash of each screen's grid
// (the graphics pixels; the text cells with the cursor and the input mark), a hash of
// the title files, and the game's pauses added up, so a changed pause shows even on a
// virtual clock.
#pragma once
#include "platform/recording/recording_format.h"
#include <string>

struct Platform;

namespace recording {

std::uint32_t hashTitleFiles(const TitleFileSet& files);
CheckPoint takeCheckPoint(const Platform& platform, const TitleFileSet& titleFiles);

// What differs between the recorded check point and the replay's, named for the player:
// "the graphics screen and the pauses (...)"; empty when they match.
std::string checkDifference(const CheckPoint& recorded, const CheckPoint& replayed);

} // namespace recording
