// The flood fill: a scan-line fill that paints whole runs of a row and looks for runs
// in the rows just above and below that share a column with them, moving by edge
// neighbours only. Runs are found sixteen pixels at a time.
#include "platform/screen/graphics_numbers.h"
#include "platform/screen/graphics_screen.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Sixteen pixels compared at once, in the compiler's portable vector types; a block of
// four of them is tested with one branch.
using Lanes = std::uint8_t __attribute__((vector_size(16)));
using LaneMask = signed char __attribute__((vector_size(16))); // each lane 0 or all ones
constexpr int laneCount = sizeof(Lanes);
constexpr int blockCount = 4 * laneCount;

Lanes load(const std::uint8_t* p) {
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    return lanes;
}

// Sixteen pixels written at once, at any address.
using UnalignedLanes = std::uint8_t __attribute__((vector_size(16), aligned(1), may_alias));

void store(std::uint8_t* p, Lanes lanes) {
    *reinterpret_cast<UnalignedLanes*>(p) = lanes;
}

bool anySet(LaneMask mask) {
    std::array<std::uint64_t, 2> halves;
    std::memcpy(halves.data(), &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// A pixel is inside while it has neither the border colour nor the paint colour: the
// painted pixels then bound the fill as well, so every pixel is painted at most once.
class Row {
public:
    Row(std::uint8_t* pixels, std::uint8_t border, std::uint8_t paint)
        : p_(pixels), border_(border), paint_(paint), borderLanes_(Lanes{} + border),
          paintLanes_(Lanes{} + paint) {}

    bool inside(int x) const { return p_[x] != border_ && p_[x] != paint_; }

    // Paints the inside run from `from` on; returns the first x after it (or the width).
    int paintRun(int from) {
        int x = from;
        while (x + blockCount <= GraphicsScreen::width && blockInside(x)) {
            paintBlock(x);
            x += blockCount;
        }
        while (x + laneCount <= GraphicsScreen::width && !anySet(outside(load(p_ + x)))) {
            store(p_ + x, paintLanes_);
            x += laneCount;
        }
        while (x < GraphicsScreen::width && inside(x)) {
            p_[x++] = paint_;
        }
        return x;
    }

    // Paints the inside run that ends just before `to`; returns its first x.
    int paintRunBefore(int to) {
        int x = to;
        while (x - blockCount >= 0 && blockInside(x - blockCount)) {
            x -= blockCount;
            paintBlock(x);
        }
        while (x - laneCount >= 0 && !anySet(outside(load(p_ + x - laneCount)))) {
            x -= laneCount;
            store(p_ + x, paintLanes_);
        }
        while (x > 0 && inside(x - 1)) {
            p_[--x] = paint_;
        }
        return x;
    }

    // The first inside x from `from` to `last`, or `last` when there is none.
    int nextInside(int from, int last) const {
        int x = from;
        while (x + laneCount <= last && !anySet(~outside(load(p_ + x)))) {
            x += laneCount;
        }
        while (x < last && !inside(x)) {
            ++x;
        }
        return x;
    }

private:
    LaneMask outside(Lanes lanes) const { return (lanes == borderLanes_) | (lanes == paintLanes_); }
    bool blockInside(int x) const {
        const Lanes a = load(p_ + x);
        const Lanes b = load(p_ + x + laneCount);
        const Lanes c = load(p_ + x + 2 * laneCount);
        const Lanes d = load(p_ + x + 3 * laneCount);
        return !anySet(outside(a) | outside(b) | outside(c) | outside(d));
    }
    void paintBlock(int x) {
        store(p_ + x, paintLanes_);
        store(p_ + x + laneCount, paintLanes_);
        store(p_ + x + 2 * laneCount, paintLanes_);
        store(p_ + x + 3 * laneCount, paintLanes_);
    }

    std::uint8_t* p_;
    std::uint8_t border_;
    std::uint8_t paint_;
    Lanes borderLanes_;
    Lanes paintLanes_;
};

// A run of columns x1..x2 of row y to look at, found from the row y - dy.
struct Span {
    int x1;
    int x2;
    int y;
    int dy;
};
} // namespace

void GraphicsScreen::floodFill(float x, float y, float paintColour, float borderColour) {
    requireShown();
    const int startX = roundToShort(x);
    const int startY = roundToShort(y);
    const std::uint8_t paint = roundToColour(paintColour);
    const std::uint8_t border = roundToColour(borderColour);
    const bool onScreen = startX >= 0 && startX < width && startY >= 0 && startY < height;
    if (!onScreen || !Row(&pixels_[startY * width], border, paint).inside(startX)) {
        changed();
        return;
    }

    std::vector<Span> pending{{startX, startX, startY, 1}, {startX, startX, startY - 1, -1}};
    while (!pending.empty()) {
        auto [x1, x2, row, dy] = pending.back();
        pending.pop_back();
        if (row < 0 || row >= height) {
            continue;
        }
        Row line(&pixels_[row * width], border, paint);
        int runFrom = x1;
        if (line.inside(x1)) {
            runFrom = line.paintRunBefore(x1);
            if (runFrom < x1) {
                pending.push_back({runFrom, x1 - 1, row - dy, -dy});
            }
        }
        while (x1 <= x2) {
            x1 = line.paintRun(x1);
            if (x1 > runFrom) {
                pending.push_back({runFrom, x1 - 1, row + dy, dy});
            }
            if (x1 - 1 > x2) {
                pending.push_back({x2 + 1, x1 - 1, row - dy, -dy});
            }
            x1 = x1 + 1 <= x2 ? line.nextInside(x1 + 1, x2) : x1 + 1;
            runFrom = x1;
        }
    }
    changed();
}
