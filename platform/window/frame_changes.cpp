// Finding the changed part of a frame: rows of colour numbers compared with the last
// frame's, cells compared one by one, and the cells under the input mark when it moved,
// appeared or went.
#include "platform/window/frame_changes.h"
#include "platform/window/frame_conversion.h"
#include <algorithm>
#include <cstring>

namespace window {

namespace {
// A growing box of image pixels, empty until something is added.
struct Bounds {
    int left = 0;
    int top = 0;
    int right = -1; // past the last column
    int bottom = -1;

    void add(int x, int y, int width, int height) {
        if (right < 0) {
            left = x;
            top = y;
            right = x + width;
            bottom = y + height;
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
    // Within an image of this size; empty if nothing was added.
    PictureRect within(int width, int height) const {
        if (right < 0) {
            return {};
        }
        const int x0 = std::clamp(left, 0, width);
        const int y0 = std::clamp(top, 0, height);
        return {x0, y0, std::clamp(right, 0, width) - x0, std::clamp(bottom, 0, height) - y0};
    }
};

void addMarkCell(Bounds& bounds, const ShownMark& mark) {
    if (mark.shown) {
        bounds.add((mark.column - 1) * cellWidth, (mark.row - 1) * cellHeight, cellWidth,
                   cellHeight);
    }
}

void addMarkChange(Bounds& bounds, const ShownMark& before, const ShownMark& now) {
    if (before != now) {
        addMarkCell(bounds, before);
        addMarkCell(bounds, now);
    }
}
} // namespace

PictureRect FrameChanges::graphicsFrame(const GraphicsScreen::Pixels& colourNumbers,
                                        const ShownMark& mark) {
    constexpr int width = GraphicsScreen::width;
    constexpr int height = GraphicsScreen::height;
    Bounds bounds;
    if (kind_ != Kind::graphics) {
        bounds.add(0, 0, width, height);
    } else {
        addMarkChange(bounds, mark_, mark);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* now = colourNumbers.data() + y * width;
        std::uint8_t* before = graphics_->data() + y * width;
        if (std::memcmp(now, before, width) == 0) {
            continue;
        }
        int first = 0;
        while (now[first] == before[first]) {
            ++first;
        }
        int last = width - 1;
        while (now[last] == before[last]) {
            --last;
        }
        bounds.add(first, y, last - first + 1, 1);
        std::memcpy(before + first, now + first, static_cast<std::size_t>(last - first + 1));
    }
    kind_ = Kind::graphics;
    mark_ = mark;
    return bounds.within(width, height);
}

PictureRect FrameChanges::textFrame(const TextScreen::Cells& cells, bool blinkVisible,
                                    const ShownMark& mark) {
    Bounds bounds;
    if (kind_ != Kind::text) {
        bounds.add(0, 0, textFrameWidth, textFrameHeight);
    } else {
        addMarkChange(bounds, mark_, mark);
    }
    const bool phaseChanged = blinkVisible != blinkVisible_;
    bool blinks = false;
    for (int row = 0; row < TextScreen::textRows; ++row) {
        for (int column = 0; column < TextScreen::columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * TextScreen::columns + column;
            const TextCell& now = cells[index];
            TextCell& before = cells_[index];
            blinks = blinks || now.blink;
            const bool same = now.character == before.character &&
                              now.foreground == before.foreground &&
                              now.background == before.background && now.blink == before.blink;
            if (!same || (phaseChanged && now.blink)) {
                bounds.add(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
                before = now;
            }
        }
    }
    kind_ = Kind::text;
    blinkVisible_ = blinkVisible;
    textBlinks_ = blinks;
    mark_ = mark;
    return bounds.within(textFrameWidth, textFrameHeight);
}

} // namespace window
