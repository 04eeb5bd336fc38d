// The fit of a window into the usable area: the largest sharp size first, then the
// largest 4:3 one, then the place in the middle of the area.
#include "platform/window/window_fit.h"
#include "platform/window/letterbox.h"
#include <algorithm>

namespace window {

namespace {
constexpr int aspectWidth = 4;
constexpr int aspectHeight = 3;

// The largest 4:3 size inside the room: a whole multiple of 640 x 480 when one fits.
void largestFitting(int roomWidth, int roomHeight, int& width, int& height) {
    const int multiple = std::min(roomWidth / gridWidth, roomHeight / gridHeight);
    if (multiple >= 1) {
        width = gridWidth * multiple;
        height = gridHeight * multiple;
        return;
    }
    const int unit = std::min(roomWidth / aspectWidth, roomHeight / aspectHeight);
    width = std::max(unit * aspectWidth, smallestFittedWidth);
    height = std::max(unit * aspectHeight, smallestFittedHeight);
}

// Where a span of `size` with borders `before` and `after` starts when centred in the
// room from `start`: with its borders inside when they fit, else with the span itself
// inside, else at the room's start.
int centred(int start, int room, int size, int before, int after) {
    if (size + before + after <= room) {
        return start + before + (room - before - after - size) / 2;
    }
    return start + std::max(0, (room - size) / 2);
}
} // namespace

WindowPlan planWindow(int wantedWidth, int wantedHeight, const ScreenArea& usable,
                      const WindowFrame& frame) {
    const int roomWidth = usable.width;
    const int roomHeight = usable.height - frame.top - frame.bottom;
    WindowPlan plan;
    const bool wanted = wantedWidth > 0 && wantedHeight > 0;
    if (wanted && wantedWidth <= roomWidth && wantedHeight <= roomHeight) {
        plan.window.width = wantedWidth;
        plan.window.height = wantedHeight;
    } else {
        largestFitting(roomWidth, roomHeight, plan.window.width, plan.window.height);
        plan.reduced = wanted;
    }
    plan.window.x = centred(usable.x, usable.width, plan.window.width, frame.left, frame.right);
    plan.window.y = centred(usable.y, usable.height, plan.window.height, frame.top, frame.bottom);
    return plan;
}

bool liesInside(const ScreenArea& window, const ScreenArea& usable, const WindowFrame& frame) {
    const bool sidesFit = window.width + frame.left + frame.right <= usable.width;
    const int left = sidesFit ? frame.left : 0;
    const int right = sidesFit ? frame.right : 0;
    return window.x - left >= usable.x && window.y - frame.top >= usable.y &&
           window.x + window.width + right <= usable.x + usable.width &&
           window.y + window.height + frame.bottom <= usable.y + usable.height;
}

std::string scaleDoesNotFit(int scale, const WindowPlan& plan, const ScreenArea& usable) {
    const auto size = [](int width, int height) {
        return std::to_string(width) + " x " + std::to_string(height);
    };
    return "a window at scale " + std::to_string(scale) + " (" +
           size(gridWidth * scale, gridHeight * scale) + ") does not fit the screen's " +
           size(usable.width, usable.height) + ": it opens at " +
           size(plan.window.width, plan.window.height);
}

} // namespace window
