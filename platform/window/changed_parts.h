// The changed parts of a frame as a few rectangles: each change added grows the part it
// is cheapest to join, and parts stay apart only where converting and pushing them apart
// costs less than the box around them (a frame of stars around the screen is its top and
// bottom rows and a few short pieces of its sides, not the whole screen). The changes
// as they were added are kept too, where they are few: a part pushed whole to the display
// need only be converted where it changed.
#pragma once
#include "platform/window/letterbox.h"
#include <array>
#include <span>

namespace window {

// Whether one part around both rectangles costs no more than the two apart.
bool cheaperJoined(const PictureRect& a, const PictureRect& b);

class ChangedParts {
public:
    // At most this many parts; beyond them a change joins the part it wastes least with.
    static constexpr int most = 16;
    // Another part costs about as much as converting, smoothing and pushing this many more
    // pixels of the base image (its own calls, its own request to the display).
    static constexpr int partCost = 1024;
    // And each row of a part as much as this many more: a row begins in memory of its own,
    // so a tall thin part costs far more than its pixels.
    static constexpr int rowCost = 32;

    // At most this many of the changes added are kept as they came.
    static constexpr int mostPieces = 64;

    // Adds a changed rectangle (not empty), joining it to a part where that is cheaper.
    void add(const PictureRect& rect);
    // The rectangles as they were added, each within a part, where there were at most
    // mostPieces of them; otherwise the parts themselves. Together they hold every change.
    std::span<const PictureRect> pieces() const;
    // Whether the pieces are the rectangles as they were added.
    bool piecesKept() const { return pieceCount_ <= mostPieces; }

    const PictureRect* begin() const { return parts_.data(); }
    const PictureRect* end() const { return parts_.data() + count_; }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The box around all parts; empty when nothing changed.
    PictureRect bounds() const;
    // The parts' pixels, those they share counted for each.
    long area() const;

private:
    // Joins the part at index with every other part it is cheaper together with.
    void joinAround(int index);
    void remove(int index);

    std::array<PictureRect, most> parts_{};
    int count_ = 0;
    std::array<PictureRect, mostPieces> pieces_{};
    int pieceCount_ = 0; // above mostPieces once more were added
};

} // namespace window
