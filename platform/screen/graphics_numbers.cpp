// Rounding of coordinates, radii and colours for the graphics screen. std::nearbyint
// rounds by the current mode, which the program leaves at its default, to nearest even.
#include "platform/screen/graphics_numbers.h"
#include "platform/errors.h"
#include <cmath>

namespace {
constexpr double shortMin = -32768.0;
constexpr double shortMax = 32767.0;
constexpr int colourCount = 16;
} // namespace

int roundToShort(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(rounded >= shortMin && rounded <= shortMax)) { // also false for NaN
        throw PlatformError("graphics value out of range");
    }
    return static_cast<int>(rounded);
}

std::uint8_t roundToColour(float value) {
    const int colour = roundToShort(value);
    if (colour < 0 || colour >= colourCount) {
        throw PlatformError("no such colour");
    }
    return static_cast<std::uint8_t>(colour);
}
