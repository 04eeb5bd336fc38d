// The backdrop (sky over ground, with a one-pixel strip of sky down the left edge of
// the ground) and the filled disc of the sun or moon.
#include "platform/platform.h"
#include "scenery/scenery.h"

namespace {
// The sky's fill starts in the middle of the cleared screen and covers all of it.
constexpr float skyFillX = 320;
constexpr float skyFillY = 240;
// The ground as requested; clipping leaves x 1 to 639 and y 300 to 479.
constexpr float groundLeft = 1;
constexpr float groundTop = 300;
constexpr float groundRight = 640;
constexpr float groundBottom = 480;

constexpr float discX = 480;
constexpr float discY = 30;
constexpr float discRadius = 30;
} // namespace

void drawBackdrop(Platform& platform, float skyColour, float groundColour) {
    platform.display.clear();
    GraphicsScreen& graphics = platform.graphics;
    // The cleared screen holds no ground colour, so the fill paints every pixel.
    graphics.floodFill(skyFillX, skyFillY, skyColour, groundColour);
    graphics.fillBox(groundLeft, groundTop, groundRight, groundBottom, groundColour);
}

void drawSunOrMoon(GraphicsScreen& graphics, float colour) {
    graphics.drawEllipse(discX, discY, discRadius, colour);
    // Does nothing while the centre keeps the disc colour, so after a target has crossed
    // the disc away from its centre only the outline comes back.
    graphics.floodFill(discX, discY, colour, colour);
}
