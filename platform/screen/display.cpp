// The switches between the text screen and the graphics screen, and the graphics
// screen's clear, which also sends the text cursor home.
#include "platform/screen/display.h"
#include "platform/errors.h"
#include "platform/host.h"

void Display::enterGraphicsMode() {
    if (graphics_.shown()) {
        return;
    }
    if (!host::graphicsModeAvailable()) {
        throw PlatformError("this display has no 640 x 480 graphics mode");
    }
    // The text grid first, so the host sees both screens set up when the picture shows.
    text_.enterGraphicsGrid();
    graphics_.show();
}

void Display::enterTextMode() {
    text_.enterTextGrid();
    graphics_.hide();
}

void Display::clear() {
    // The cursor stays where it is when the clear fails.
    if (graphics_.shown()) {
        text_.home();
    }
    graphics_.clear();
}
