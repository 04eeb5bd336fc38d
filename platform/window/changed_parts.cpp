// Growing the changed parts: the cost of a part is its pixels, rowCost for each of its
// rows and partCost, and two parts become one whenever the box around both costs no more
// than the two apart.
#include "platform/window/changed_parts.h"
#include <algorithm>
#include <climits>

namespace window {

namespace {
long areaOf(const PictureRect& rect) {
    return static_cast<long>(rect.width) * rect.height;
}

PictureRect unionOf(const PictureRect& a, const PictureRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

long costOf(const PictureRect& rect) {
    return areaOf(rect) + static_cast<long>(ChangedParts::rowCost) * rect.height +
           ChangedParts::partCost;
}

// What one part around both costs beyond the two apart; joining pays off when this is not
// above zero.
long wasteOfJoining(const PictureRect& a, const PictureRect& b) {
    return costOf(unionOf(a, b)) - costOf(a) - costOf(b);
}
} // namespace

bool cheaperJoined(const PictureRect& a, const PictureRect& b) {
    return wasteOfJoining(a, b) <= 0;
}

void ChangedParts::add(const PictureRect& rect) {
    if (pieceCount_ < mostPieces) {
        pieces_[pieceCount_] = rect;
    }
    pieceCount_ = std::min(pieceCount_ + 1, mostPieces + 1);
    int best = -1;
    long bestWaste = LONG_MAX;
    for (int i = 0; i < count_; ++i) {
        const long waste = wasteOfJoining(parts_[i], rect);
        if (waste < bestWaste) {
            best = i;
            bestWaste = waste;
        }
    }
    if (best < 0 || (bestWaste > 0 && count_ < most)) {
        parts_[count_++] = rect;
        return;
    }
    // Cheaper joined, or no room left: the part it wastes least with takes it.
    parts_[best] = unionOf(parts_[best], rect);
    joinAround(best);
}

void ChangedParts::joinAround(int index) {
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < count_; ++i) {
            if (i != index && wasteOfJoining(parts_[index], parts_[i]) <= 0) {
                parts_[index] = unionOf(parts_[index], parts_[i]);
                remove(i);
                if (i < index) {
                    --index;
                }
                joined = true;
                break;
            }
        }
    }
}

void ChangedParts::remove(int index) {
    for (int i = index; i + 1 < count_; ++i) {
        parts_[i] = parts_[i + 1];
    }
    --count_;
}

std::span<const PictureRect> ChangedParts::pieces() const {
    if (pieceCount_ > mostPieces) {
        return {parts_.data(), static_cast<std::size_t>(count_)};
    }
    return {pieces_.data(), static_cast<std::size_t>(pieceCount_)};
}

PictureRect ChangedParts::bounds() const {
    if (count_ == 0) {
        return {};
    }
    PictureRect box = parts_[0];
    for (int i = 1; i < count_; ++i) {
        box = unionOf(box, parts_[i]);
    }
    return box;
}

long ChangedParts::area() const {
    long total = 0;
    for (int i = 0; i < count_; ++i) {
        total += areaOf(parts_[i]);
    }
    return total;
}

} // namespace window
