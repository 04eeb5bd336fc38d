// Where a new window opens: its size and place inside the usable area of the display it
// opens on (the desktop less its panels), whatever size was remembered or asked for. A
// window never opens partly off the screen.
#pragma once
#include <string>

namespace window {

// An area of the desktop, in screen points.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenArea&) const = default;
};

// The frame a window manager draws around the window, in points; none while unknown.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The smallest window the fit makes, however small the desktop.
inline constexpr int smallestFittedWidth = 160;
inline constexpr int smallestFittedHeight = 120;

struct WindowPlan {
    ScreenArea window;    // the window's inside, placed on the screen
    bool reduced = false; // the wanted size did not fit and was made smaller

    bool operator==(const WindowPlan&) const = default;
};

// The window for the wanted size inside the usable area: the wanted size when it fits,
// else the largest 4:3 size that fits (the largest whole multiple of 640 x 480 when one
// does), centred in the area. A wanted size of 0 x 0 is the largest that fits, and is
// never "reduced". The frame's title bar and bottom edge are allowed for in full; its
// side borders, a point or two, only where there is room beside the window, so that a
// window as wide as the screen keeps its sharp whole-multiple size.
WindowPlan planWindow(int wantedWidth, int wantedHeight, const ScreenArea& usable,
                      const WindowFrame& frame = {});

// Whether the window lies inside the usable area by the same measure: the window with
// its title bar and bottom edge wholly, its side borders where there is room.
bool liesInside(const ScreenArea& window, const ScreenArea& usable, const WindowFrame& frame);

// The one line that says a window scale asked for on the command line does not fit,
// and the size the window opens at instead.
std::string scaleDoesNotFit(int scale, const WindowPlan& plan, const ScreenArea& usable);

} // namespace window
