// The night's stars and the day's clouds. The random source is stirred with the clock
// before each one; since stirring keeps the low byte of its state, items drawn within
// one clock reading still land apart (up to 256 stars or 128 clouds).
#include "platform/platform.h"
#include "platform/screen/graphics_screen.h"
#include "scenery/scenery.h"
#include <cmath>

namespace {
constexpr float starColours = 15;  // 0 to 14: never white
constexpr float starColumns = 639; // x 1 to 639
constexpr float starRows = 280;    // y 1 to 280

constexpr float cloudColumns = 640; // x 1 to 640: a centre may lie just off the right edge
constexpr float cloudRows = 250;    // y 1 to 250
constexpr float cloudRadius = 60;
constexpr float cloudAspect = 0.2f; // 12 pixels above and below the centre
constexpr float cloudColour = 15;   // white

void stir(Platform& platform) {
    platform.random.randomize(platform.clock.secondsSinceMidnight());
}

float pick(Platform& platform, float choices) {
    return std::floor(platform.random.nextRandom() * choices);
}
} // namespace

void drawStars(Platform& platform, float count) {
    // Counted in double precision: a single-precision counter would stall at 2^24.
    for (double star = 1; star <= count; ++star) {
        stir(platform);
        const float colour = pick(platform, starColours);
        const float x = pick(platform, starColumns) + 1;
        const float y = pick(platform, starRows) + 1;
        platform.graphics.setPixel(x, y, colour);
    }
}

void drawClouds(Platform& platform, float count) {
    for (double cloud = 1; cloud <= count; ++cloud) {
        stir(platform);
        const float x = pick(platform, cloudColumns) + 1;
        const float y = pick(platform, cloudRows) + 1;
        platform.graphics.drawEllipse(x, y, cloudRadius, cloudColour, cloudAspect);
        // A centre off the screen or on an earlier cloud's white leaves just the outline.
        platform.graphics.floodFill(x, y, cloudColour, cloudColour);
    }
}
