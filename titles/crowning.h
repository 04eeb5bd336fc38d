// The two crowning ceremonies of the challenge ladder.
#pragma once

struct Platform;

// Name entry on the graphics screen, then the announcement on the text screen, the star
// frame, and the new name written to demi.hi (Lord) or god.hi (King). A quit after the
// announcement writes the name first and goes on as a quit.
void crownLord(Platform& platform);
void crownKing(Platform& platform);
