// What a host heard, in the same terms whatever host heard it; the backend hands each
// to HostCore::hear.
#pragma once
#include "platform/window/host_keys.h"
#include <cstdint>
#include <string>

struct HostEvent {
    enum class Kind {
        keyPress,    // key
        typedText,   // text, UTF-8
        pointerMove, // x, y: a window point
        pointerDown, // x, y, button
        pointerUp,   // button
        focusLost,
        focusGained,
        shown,   // shown again, restored, maximised or exposed: the picture must be drawn again
        resized, // the picture must be drawn again at its new size
        hidden,  // minimised or hidden: the game stands still until it is shown again
        quit,    // the window closed
        tap,     // a touch the page offers as any key
    };

    Kind kind = Kind::quit;
    hostKeys::KeyPress key;
    std::string text;
    int x = 0;
    int y = 0;
    std::uint16_t button = 0; // the device's button bit (pointer_tracking.h)
};
