// The letterbox arithmetic of the window: fitting the 4:3 picture, mapping window points
// to the grid, and the whole-multiple scales that keep the picture sharp.
#include "platform/window/letterbox.h"
#include <algorithm>

namespace window {

namespace {
constexpr int aspectWidth = 4;
constexpr int aspectHeight = 3;

// Adding denominator - 1 before the truncating division rounds up, for a numerator of 0 or more
// and a positive denominator: 1440 over 640 gives 2079 / 640 = 3, and 0 stays 0.
int ceilDivide(int numerator, int denominator) {
    return (numerator + denominator - 1) / denominator;
}

// floor(a / b) for a possibly negative a and a positive b.
long long floorDivide(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    // C++ division truncates toward zero, so a negative remainder means the quotient is one too
    // high: -1 over 640 gives quotient 0, remainder -1, and so -1.
    return (numerator % denominator < 0) ? quotient - 1 : quotient;
}
} // namespace

PictureRect fitPicture(int windowWidth, int windowHeight) {
    PictureRect picture;
    windowWidth = std::max(windowWidth, 0);
    windowHeight = std::max(windowHeight, 0);
    // Compares the window's shape with 4:3 by cross-multiplying, which needs no division by a zero
    // height. At 1920 x 1080, 5760 >= 4320, so the height limits the picture: 1440 x 1080, with x
    // = 240.
    if (static_cast<long long>(windowWidth) * aspectHeight >=
        static_cast<long long>(windowHeight) * aspectWidth) {
        picture.height = windowHeight;
        picture.width = windowHeight * aspectWidth / aspectHeight;
    } else {
        picture.width = windowWidth;
        picture.height = windowWidth * aspectHeight / aspectWidth;
    }
    picture.x = (windowWidth - picture.width) / 2;
    picture.y = (windowHeight - picture.height) / 2;
    return picture;
}

GridPoint windowToGrid(const PictureRect& picture, int windowX, int windowY) {
    GridPoint point;
    // An empty picture would make the divisions below divide by zero; its points map to 0, 0 and
    // lie outside.
    if (picture.width <= 0 || picture.height <= 0) {
        return point;
    }
    const long long dx = windowX - picture.x;
    const long long dy = windowY - picture.y;
    // Decided before the clamping below, which would hide that a point was on the bars. The far
    // edges are exclusive: dx equal to the width is already outside.
    point.inside = dx >= 0 && dx < picture.width && dy >= 0 && dy < picture.height;
    const long long x = floorDivide(dx * gridWidth, picture.width);
    const long long y = floorDivide(dy * gridHeight, picture.height);
    point.x = static_cast<int>(std::clamp<long long>(x, 0, gridWidth - 1));
    point.y = static_cast<int>(std::clamp<long long>(y, 0, gridHeight - 1));
    return point;
}

WholeScale wholeScaleFor(const PictureRect& picture, int baseWidth, int baseHeight) {
    WholeScale scale;
    // Each axis rounds up on its own, so the last step never has to enlarge: 1440 x 1080 from 640
    // x 480 is 2.25 times, giving 3 and 3.
    scale.x = std::max(1, ceilDivide(picture.width, baseWidth));
    scale.y = std::max(1, ceilDivide(picture.height, baseHeight));
    return scale;
}

PictureRect areaInPicture(const PictureRect& picture, int baseWidth, int baseHeight,
                          const PictureRect& area) {
    constexpr int smoothingReach = 1;
    const long long left = floorDivide(static_cast<long long>(area.x) * picture.width, baseWidth);
    const long long top = floorDivide(static_cast<long long>(area.y) * picture.height, baseHeight);
    // Negating around the floor gives a ceiling, so the area grows outward on both sides. For base
    // column 1 alone, 640 wide shown at 1440, left is 2 (from 2.25) and right is 5 (from 4.5); the
    // smoothing point widens that to 1 and 6.
    const long long right =
        -floorDivide(-static_cast<long long>(area.x + area.width) * picture.width, baseWidth);
    const long long bottom =
        -floorDivide(-static_cast<long long>(area.y + area.height) * picture.height, baseHeight);
    const long long x0 = std::max<long long>(left - smoothingReach, 0);
    const long long y0 = std::max<long long>(top - smoothingReach, 0);
    const long long x1 = std::min<long long>(right + smoothingReach, picture.width);
    const long long y1 = std::min<long long>(bottom + smoothingReach, picture.height);
    PictureRect part;
    part.x = picture.x + static_cast<int>(x0);
    part.y = picture.y + static_cast<int>(y0);
    // An area wholly outside the picture leaves x1 below x0, which becomes an empty width rather
    // than a negative one.
    part.width = static_cast<int>(std::max<long long>(x1 - x0, 0));
    part.height = static_cast<int>(std::max<long long>(y1 - y0, 0));
    return part;
}

int largestWindowMultiple(int usableWidth, int usableHeight) {
    // The tighter axis decides: 1920 x 1040 allows 3 across but 2 down, so 2. A desktop smaller
    // than the grid gives 0, raised to 1.
    return std::max(1, std::min(usableWidth / gridWidth, usableHeight / gridHeight));
}

int pointerScale(const PictureRect& picture) {
    // Rounded to the nearest whole multiple, so a window a little below 2 x still gets 2.
    return std::max(1, (picture.height + gridHeight / 2) / gridHeight);
}

} // namespace window
