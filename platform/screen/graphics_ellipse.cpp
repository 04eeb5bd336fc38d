// The ellipse outline: a midpoint circle walk of the whole radius, whose offsets along
// one axis are shrunk by the aspect held as a 16-bit fixed-point fraction.
#include "platform/errors.h"
#include "platform/screen/graphics_numbers.h"
#include "platform/screen/graphics_screen.h"
#include <cmath>
#include <cstdint>

namespace {
constexpr std::int64_t fixedOne = 65536; // 1.0 with 16 fraction bits
constexpr std::int64_t fixedHalf = fixedOne / 2;

// Which offsets the aspect shrinks, and by what fraction of fixedOne.
struct AspectScale {
    enum class Axis { none, vertical, horizontal };
    Axis axis = Axis::none;
    std::int64_t fraction = fixedOne;

    // v times the fraction, rounded with halves up; v is never negative.
    int scaled(int v) const {
        return axis == Axis::none ? v : static_cast<int>((v * fraction + fixedHalf) / fixedOne);
    }
};

// Below 1 the aspect itself shrinks the vertical offsets; above 1 its reciprocal
// shrinks the horizontal ones. A fraction that rounds to one means no scaling.
AspectScale aspectScale(std::optional<float> aspect) {
    AspectScale scale;
    if (!aspect || *aspect == 1.0f) {
        return scale;
    }
    const double a = *aspect;
    if (!(a >= 0.0)) { // also true for NaN
        throw PlatformError("negative ellipse aspect");
    }
    const double factor = a < 1.0 ? a : 1.0 / a;
    scale.fraction = static_cast<std::int64_t>(std::nearbyint(factor * fixedOne));
    if (scale.fraction != fixedOne) {
        scale.axis = a < 1.0 ? AspectScale::Axis::vertical : AspectScale::Axis::horizontal;
    }
    return scale;
}
} // namespace

void GraphicsScreen::drawEllipse(float cx, float cy, float radius, float colour,
                                 std::optional<float> aspect) {
    requireShown();
    const int centreX = roundToShort(cx);
    const int centreY = roundToShort(cy);
    const int r = roundToShort(radius);
    if (r < 0) {
        throw PlatformError("negative ellipse radius");
    }
    const std::uint8_t c = roundToColour(colour);
    const AspectScale scale = aspectScale(aspect);
    const bool wide = scale.axis == AspectScale::Axis::horizontal;

    // The walk's point (x, y) in its eight reflections, clipped point by point: (a, b)
    // in the four quadrants, then (p, q), its mirror across the diagonal. The aspect
    // shrinks the vertical offsets (b, q) or, when wide, the horizontal ones (a, p).
    const auto plotEight = [&](int x, int y) {
        const int xs = scale.scaled(x);
        const int ys = scale.scaled(y);
        const int a = wide ? xs : x;
        const int b = wide ? y : ys;
        const int p = wide ? ys : y;
        const int q = wide ? x : xs;
        plot(centreX + a, centreY + b, c);
        plot(centreX + a, centreY - b, c);
        plot(centreX - a, centreY + b, c);
        plot(centreX - a, centreY - b, c);
        plot(centreX + p, centreY + q, c);
        plot(centreX + p, centreY - q, c);
        plot(centreX - p, centreY + q, c);
        plot(centreX - p, centreY - q, c);
    };

    int x = 0;
    int y = r;
    int decision = 1 - r;
    while (true) {
        plotEight(x, y);
        if (x >= y) {
            break;
        }
        if (decision < 0) {
            decision += 2 * x + 3;
        } else {
            decision += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    changed();
}
