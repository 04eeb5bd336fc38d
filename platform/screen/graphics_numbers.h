// How the graphics screen turns the caller's real numbers into whole pixels, radii and
// colour numbers: nearest whole number, an exact half to the even neighbour.
#pragma once
#include <cstdint>

// The rounded value; throws PlatformError when it does not fit a signed 16-bit integer.
int roundToShort(float value);
// The rounded colour number; throws PlatformError unless it is 0 to 15.
std::uint8_t roundToColour(float value);
