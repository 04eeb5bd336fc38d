// Which screen is shown and the switches between them: the 80 x 25 colour text screen
// the program starts on, and the 640 x 480 graphics screen with its 80 x 30 text grid.
// Each switch sets up both screens; neither screen knows of this owner.
#pragma once
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"

class Display {
public:
    Display(GraphicsScreen& graphics, TextScreen& text) : graphics_(graphics), text_(text) {}

    // Shows the graphics screen: all pixels 0, text grid 80 x 30, cursor home, colour 15.
    // Does nothing when it is already shown. Called before each game. Throws
    // PlatformError when the host's display has no such mode.
    void enterGraphicsMode();
    // Back to the 80 x 25 text screen, cleared, colours 7 on 0; the picture is lost.
    void enterTextMode();
    // The graphics screen's clear: every pixel 0 and the text cursor home. Throws
    // PlatformError while the text screen is shown. Called by the backdrop.
    void clear();

private:
    GraphicsScreen& graphics_;
    TextScreen& text_;
};
