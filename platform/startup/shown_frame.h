// The picture the window shows, as the 640 x 480 grid of colour numbers: the graphics
// screen as it is, or the text screen's 640 x 400 stretched to 480 rows as shown (each
// shown row takes the text row it falls on), with the blinking things and the input
// mark in the given phase. F12 saves it.
#pragma once
#include "platform/screen/graphics_screen.h"

struct Platform;

namespace desktop {

using Frame = GraphicsScreen::Pixels;

Frame shownFrame(const Platform& platform, bool blinkVisible);

} // namespace desktop
