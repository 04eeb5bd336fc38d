// The flood fill: a scan-line fill that paints whole runs of a row and looks for runs
// in the rows just above and below that share a column with them, moving by edge
// neighbours only. Runs are found eight pixels at a time.
#include "platform/graphics_numbers.h"
#include "platform/graphics_screen.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
using Word = std::uint64_t;
constexpr int wordBytes = sizeof(Word);
constexpr Word lowBits = 0x0101010101010101ULL;
constexpr Word highBits = 0x8080808080808080ULL;

Word load(const std::uint8_t* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The top bit of each byte of the word that is zero, and no other bit.
Word zeroBytes(Word w) {
    const Word low7 = ~highBits;
    return ~(((w & low7) + low7) | w) & highBits;
}

// A pixel is inside while it has neither the border colour nor the paint colour: the
// painted pixels then bound the fill as well, so every pixel is painted at most once.
class Row {
  public:
    Row(std::uint8_t* pixels, std::uint8_t border, std::uint8_t paint)
        : p_(pixels), border_(border), paint_(paint), borderWord_(border * lowBits),
          paintWord_(paint * lowBits) {}

    bool inside(int x) const { return p_[x] != border_ && p_[x] != paint_; }

    // The first x at or after `from` that is not inside, or the row's width.
    int runEnd(int from) const {
        int x = from;
        while (x + wordBytes <= GraphicsScreen::width && outsideBytes(load(p_ + x)) == 0) {
            x += wordBytes;
        }
        while (x < GraphicsScreen::width && inside(x)) {
            ++x;
        }
        return x;
    }

    // The first x of the inside run that ends just before `to`.
    int runStart(int to) const {
        int x = to;
        while (x - wordBytes >= 0 && outsideBytes(load(p_ + x - wordBytes)) == 0) {
            x -= wordBytes;
        }
        while (x > 0 && inside(x - 1)) {
            --x;
        }
        return x;
    }

    // The first inside x from `from` to `last`, or `last` when there is none.
    int nextInside(int from, int last) const {
        int x = from;
        while (x + wordBytes <= last && outsideBytes(load(p_ + x)) == (highBits)) {
            x += wordBytes;
        }
        while (x < last && !inside(x)) {
            ++x;
        }
        return x;
    }

    void paint(int from, int to) { std::fill(p_ + from, p_ + to, paint_); }

  private:
    // The top bit of each byte that has the border or the paint colour.
    Word outsideBytes(Word w) const {
        return zeroBytes(w ^ borderWord_) | zeroBytes(w ^ paintWord_);
    }

    std::uint8_t* p_;
    std::uint8_t border_;
    std::uint8_t paint_;
    Word borderWord_;
    Word paintWord_;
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
            runFrom = line.runStart(x1);
            line.paint(runFrom, x1);
            if (runFrom < x1) {
                pending.push_back({runFrom, x1 - 1, row - dy, -dy});
            }
        }
        while (x1 <= x2) {
            const int end = line.runEnd(x1);
            line.paint(x1, end);
            x1 = end;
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
