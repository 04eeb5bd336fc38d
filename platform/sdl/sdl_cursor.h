// The pointer on the window: a hardware cursor with our own arrow, so it never touches
// the game's pixels. Hidden until the game first shows the pointer, then shown for
// good; the arrow grows with the window.
#pragma once
#include "platform/sdl/sdl_resources.h"

class SdlCursor {
public:
    // Starts hidden.
    SdlCursor();
    // From every pump: whether the game has shown the pointer, and the arrow's
    // enlargement for the window's size.
    void update(bool shown, int scale);

private:
    SdlOwned<SDL_Cursor> cursor_;
    int scale_ = 0;
    bool shown_ = false;
};
