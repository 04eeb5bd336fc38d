// Finding the changed parts of a frame: rows of colour numbers compared with the last
// frame's, cells compared one by one, and the cells under the input mark when it moved,
// appeared or went. Each row's changes come in spans, split where a long enough run is
// unchanged; a span that continues a span of the row above grows its rectangle downwards
// where that is cheaper, and the finished rectangles go to the changed parts.
#include "platform/window/frame_changes.h"
#include "platform/screen/font.h"
#include "platform/window/frame_conversion.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace window {

namespace {
// Unchanged pixels this many or more in a row split the row's changes in two spans. A
// span's rows each begin in memory the display read since the last frame, which costs
// about as much as writing this many pixels more on from where the row already is.
constexpr int splittingGap = 64;

// Rectangles grown from the spans of one row after another, top to bottom.
class RowSpans {
public:
    explicit RowSpans(ChangedParts& parts) : parts_(parts) {}
    ~RowSpans() { finish(); }
    RowSpans(const RowSpans&) = delete;
    RowSpans& operator=(const RowSpans&) = delete;

    // A span of changed pixels from left to right (past the last) on the rows from y,
    // height rows high; rows come in order, each row's spans left to right.
    void add(int y, int left, int right, int height) {
        if (y != row_) {
            closeUnextended();
            row_ = y;
        }
        for (int i = 0; i < count_; ++i) {
            Growing& growing = open_[i];
            PictureRect& rect = growing.rect;
            if (growing.row != y && rect.y + rect.height == y && left < rect.x + rect.width &&
                rect.x < right && cheaperJoined(rect, {left, y, right - left, height})) {
                const int newLeft = std::min(rect.x, left);
                rect.width = std::max(rect.x + rect.width, right) - newLeft;
                rect.x = newLeft;
                rect.height += height;
                growing.row = y;
                return;
            }
        }
        if (count_ == static_cast<int>(open_.size())) {
            parts_.add({left, y, right - left, height});
            return;
        }
        open_[count_++] = {{left, y, right - left, height}, y};
    }

    // Every rectangle still growing goes to the parts.
    void finish() {
        for (int i = 0; i < count_; ++i) {
            parts_.add(open_[i].rect);
        }
        count_ = 0;
    }

private:
    struct Growing {
        PictureRect rect;
        int row = 0; // the last row that extended it
    };

    // The rectangles the last row did not extend are done.
    void closeUnextended() {
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            if (open_[i].row == row_) {
                open_[kept++] = open_[i];
            } else {
                parts_.add(open_[i].rect);
            }
        }
        count_ = kept;
    }

    ChangedParts& parts_;
    std::array<Growing, 48> open_{};
    int count_ = 0;
    int row_ = -1;
};

// The cell under a shown mark, within an image of this size.
void addMarkCell(ChangedParts& parts, const ShownMark& mark, int width, int height) {
    if (!mark.shown) {
        return;
    }
    const int left = std::clamp((mark.column - 1) * cellWidth, 0, width);
    const int top = std::clamp((mark.row - 1) * cellHeight, 0, height);
    const int right = std::clamp(mark.column * cellWidth, 0, width);
    const int bottom = std::clamp(mark.row * cellHeight, 0, height);
    if (left < right && top < bottom) {
        parts.add({left, top, right - left, bottom - top});
    }
}

void addMarkChange(ChangedParts& parts, const ShownMark& before, const ShownMark& now, int width,
                   int height) {
    if (before != now) {
        addMarkCell(parts, before, width, height);
        addMarkCell(parts, now, width, height);
    }
}

// The lines of a cell (from first to before end) whose pixels show differently now.
struct ChangedLines {
    int first = cellHeight;
    int end = 0;

    bool empty() const { return first >= end; }
    void add(const ChangedLines& lines) {
        first = std::min(first, lines.first);
        end = std::max(end, lines.end);
    }
};

// For each character, the lines of its glyph with ink (none for a blank).
const std::array<ChangedLines, 256>& inkLines() {
    static const std::array<ChangedLines, 256> table = [] {
        std::array<ChangedLines, 256> lines{};
        for (std::size_t character = 0; character < lines.size(); ++character) {
            for (int line = 0; line < cellHeight; ++line) {
                if (fontGlyphs[character][line] != 0) {
                    lines[character].add({line, line + 1});
                }
            }
        }
        return lines;
    }();
    return table;
}

// Whether a blinking cell shows anything different when its blink flips: only ink in a
// colour other than its background's does.
bool blinkShows(const TextCell& cell) {
    return cell.blink && !inkLines()[cell.character].empty() &&
           (cell.foreground & colourMask) != (cell.background & shownBackgroundMask);
}

ChangedLines changedLines(const TextCell& before, bool visibleBefore, const TextCell& now,
                          bool visibleNow) {
    if (before == now) {
        // Only its blink can change it: the ink shows or hides.
        const bool flipped = now.blink && visibleBefore != visibleNow;
        return flipped && blinkShows(now) ? inkLines()[now.character] : ChangedLines{};
    }
    ChangedLines lines;
    for (int line = 0; line < cellHeight; ++line) {
        if (!sameLook(shownCellLine(before, visibleBefore, line),
                      shownCellLine(now, visibleNow, line))) {
            lines.add({line, line + 1});
        }
    }
    return lines;
}

// The spans of one changed row of colour numbers, copied into the remembered row.
void addRowSpans(RowSpans& spans, int y, const std::uint8_t* now, std::uint8_t* before, int width) {
    int x = 0;
    while (x < width) {
        while (x < width && now[x] == before[x]) {
            ++x;
        }
        if (x == width) {
            break;
        }
        const int first = x;
        int last = x; // the last changed pixel so far
        while (x < width && x - last <= splittingGap) {
            if (now[x] != before[x]) {
                last = x;
            }
            ++x;
        }
        spans.add(y, first, last + 1, 1);
        std::memcpy(before + first, now + first, static_cast<std::size_t>(last + 1 - first));
        x = last + 1;
    }
}
} // namespace

ChangedParts FrameChanges::graphicsFrame(const GraphicsScreen::Pixels& colourNumbers,
                                         const ShownMark& mark) {
    constexpr int width = GraphicsScreen::width;
    constexpr int height = GraphicsScreen::height;
    ChangedParts parts;
    if (kind_ == Kind::black) {
        graphics_->fill(0);
        mark_ = {};
        kind_ = Kind::graphics;
    }
    const bool whole = kind_ != Kind::graphics;
    if (whole) {
        parts.add({0, 0, width, height});
    } else {
        addMarkChange(parts, mark_, mark, width, height);
    }
    {
        RowSpans spans(parts);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* now = colourNumbers.data() + y * width;
            std::uint8_t* before = graphics_->data() + y * width;
            if (std::memcmp(now, before, width) == 0) {
                continue;
            }
            if (whole) {
                std::memcpy(before, now, width);
            } else {
                addRowSpans(spans, y, now, before, width);
            }
        }
    }
    kind_ = Kind::graphics;
    mark_ = mark;
    return parts;
}

ChangedParts FrameChanges::textFrame(const TextScreen::Cells& cells, bool blinkVisible,
                                     const ShownMark& mark) {
    ChangedParts parts;
    if (kind_ == Kind::black) {
        cells_.fill(TextCell{' ', 0, 0, false});
        blinkVisible_ = blinkVisible;
        mark_ = {};
        kind_ = Kind::text;
    }
    const bool whole = kind_ != Kind::text;
    if (whole) {
        parts.add({0, 0, textFrameWidth, textFrameHeight});
    } else {
        addMarkChange(parts, mark_, mark, textFrameWidth, textFrameHeight);
    }
    constexpr int splittingCells = splittingGap / cellWidth;
    bool blinks = false;
    {
        RowSpans spans(parts);
        // A row's spans of changed cells (first and last column), and the lines of the
        // row that any of its changed cells shows differently.
        std::array<std::pair<int, int>, TextScreen::columns> rowSpans{};
        for (int row = 0; row < TextScreen::textRows; ++row) {
            int count = 0;
            ChangedLines lines;
            for (int column = 0; column < TextScreen::columns; ++column) {
                const std::size_t index =
                    static_cast<std::size_t>(row) * TextScreen::columns + column;
                const TextCell& now = cells[index];
                TextCell& before = cells_[index];
                blinks = blinks || blinkShows(now);
                const ChangedLines changed = changedLines(before, blinkVisible_, now, blinkVisible);
                before = now;
                if (changed.empty()) {
                    continue;
                }
                lines.add(changed);
                if (count > 0 && column - rowSpans[count - 1].second <= splittingCells) {
                    rowSpans[count - 1].second = column;
                } else {
                    rowSpans[count++] = {column, column};
                }
            }
            if (whole) {
                continue;
            }
            for (int i = 0; i < count; ++i) {
                spans.add(row * cellHeight + lines.first, rowSpans[i].first * cellWidth,
                          (rowSpans[i].second + 1) * cellWidth, lines.end - lines.first);
            }
        }
    }
    kind_ = Kind::text;
    blinkVisible_ = blinkVisible;
    textBlinks_ = blinks;
    mark_ = mark;
    return parts;
}

} // namespace window
