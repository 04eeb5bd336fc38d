// Linear smoothing in fixed point: for each picture column and row the image pixel left
// of (above) its centre and the weight of the next one, in 256ths, worked out once for a
// picture's size; two colour channels are mixed at once in the even bytes of a word, and
// each image row is mixed across once for the picture rows that share it.
#include "platform/window/picture_smoothing.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace window {

namespace {
constexpr int weightBits = 8;
constexpr std::uint32_t fullWeight = 1u << weightBits;
constexpr std::uint32_t evenBytes = 0x00FF00FFu;
constexpr std::uint32_t opaque = 0xFF000000u;

// Where a picture pixel's centre falls in the image along one axis: the image pixel at
// or before it, and the next one's weight.
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0; // of second, in 256ths
};

Tap tapFor(int pictureIndex, int pictureSize, int imageSize) {
    // The centre (i + 1/2) * imageSize / pictureSize - 1/2, in 256ths of an image pixel.
    const long long scaled =
        (2LL * pictureIndex + 1) * imageSize * fullWeight / (2LL * pictureSize) - fullWeight / 2;
    const long long clamped = std::clamp<long long>(scaled, 0, (imageSize - 1LL) * fullWeight);
    Tap tap;
    tap.first = static_cast<int>(clamped >> weightBits);
    tap.second = std::min(tap.first + 1, imageSize - 1);
    tap.weight = static_cast<std::uint32_t>(clamped & (fullWeight - 1));
    return tap;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = fullWeight - weight;
    const std::uint32_t redBlue =
        (((a & evenBytes) * keep + (b & evenBytes) * weight) >> weightBits) & evenBytes;
    const std::uint32_t green =
        ((((a >> 8) & evenBytes) * keep + ((b >> 8) & evenBytes) * weight) >> weightBits) &
        evenBytes;
    return redBlue | (green << 8);
}
// Mixes two rows, the lower one with this weight, channel by channel (the top byte as
// well, which the picture sets opaque); byte by byte, so the compiler mixes many
// channels at once in 16-bit lanes, with exactly the sums mix() makes.
void mixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
             std::uint32_t* to, std::size_t count) {
    const auto* __restrict above = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* __restrict below = reinterpret_cast<const std::uint8_t*>(lower);
    auto* __restrict into = reinterpret_cast<std::uint8_t*>(to);
    const auto keep = static_cast<std::uint16_t>(fullWeight - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    for (std::size_t i = 0; i < count * sizeof(std::uint32_t); ++i) {
        into[i] = static_cast<std::uint8_t>((above[i] * keep + below[i] * take) >> weightBits);
    }
}

// Mixes two rows into the picture row, the lower one with this weight.
void mixDown(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
             std::uint32_t* to, std::size_t count) {
    mixRows(upper, lower, weight, to, count);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] |= opaque;
    }
}

// Whether a picture row mixes two stored rows (within an enlarged pixel both rows are one).
bool blends(const Tap& row) {
    return row.weight != 0 && row.second != row.first;
}

// A picture row that shows one stored row alone, the one the row above it showed alone,
// is a copy of that row: copies it and says so. storedAbove follows the rows down.
bool copiedRowAbove(const Tap& row, int& storedAbove, std::uint32_t* to, std::ptrdiff_t pitch,
                    int count) {
    const bool repeats = !blends(row) && row.first == storedAbove;
    storedAbove = blends(row) ? -1 : row.first;
    if (repeats) {
        std::memcpy(to, to - pitch, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    }
    return repeats;
}

// The taps of every picture column or row along one axis, in the memory that holds the
// image (each stored pixel standing for enlargement of them); made anew when the sizes
// change, so a frame of many small parts does not work them out again and again.
class AxisTaps {
public:
    const std::vector<Tap>& of(int pictureSize, int imageSize, int enlargement) {
        if (pictureSize != pictureSize_ || imageSize != imageSize_ || enlargement != enlargement_) {
            pictureSize_ = pictureSize;
            imageSize_ = imageSize;
            enlargement_ = enlargement;
            taps_.resize(static_cast<std::size_t>(pictureSize));
            for (int i = 0; i < pictureSize; ++i) {
                Tap tap = tapFor(i, pictureSize, imageSize);
                tap.first /= enlargement;
                tap.second /= enlargement;
                taps_[i] = tap;
            }
        }
        return taps_;
    }

private:
    int pictureSize_ = -1;
    int imageSize_ = -1;
    int enlargement_ = -1;
    std::vector<Tap> taps_;
};
// Writes count picture pixels from left on, each the stored pixel it lies in when every
// stored pixel stands for enlargement of them, opaque. The whole runs of the common
// enlargements are written in loops of their own, which the compiler unrolls.
template <int enlargement>
std::uint32_t* spreadWholeRuns(const std::uint32_t* stored, int runs, std::uint32_t* to) {
    for (int k = 0; k < runs; ++k) {
        const std::uint32_t pixel = opaque | stored[k];
        for (int i = 0; i < enlargement; ++i) {
            to[i] = pixel;
        }
        to += enlargement;
    }
    return to;
}

void spreadRow(const std::uint32_t* stored, int enlargement, int left, int count,
               std::uint32_t* to) {
    int k = left / enlargement;
    int x = left;
    const int right = left + count;
    // The part of the first run that lies in the row.
    if (const int into = left % enlargement; into != 0) {
        const std::uint32_t pixel = opaque | stored[k++];
        for (const int end = std::min(right, x + enlargement - into); x < end; ++x) {
            *to++ = pixel;
        }
    }
    const int runs = (right - x) / enlargement;
    switch (enlargement) {
    case 1:
        to = spreadWholeRuns<1>(stored + k, runs, to);
        break;
    case 2:
        to = spreadWholeRuns<2>(stored + k, runs, to);
        break;
    case 3:
        to = spreadWholeRuns<3>(stored + k, runs, to);
        break;
    case 4:
        to = spreadWholeRuns<4>(stored + k, runs, to);
        break;
    default:
        for (int run = 0; run < runs; ++run) {
            to = std::fill_n(to, enlargement, opaque | stored[k + run]);
        }
    }
    k += runs;
    x += runs * enlargement;
    // The part of the last run that lies in the row.
    if (x < right) {
        std::fill_n(to, right - x, opaque | stored[k]);
    }
}

// The picture as wide as the image: no column is mixed with its neighbour, so each
// picture row is its one or two image rows mixed down at the stored pixels, then spread.
void smoothRowsOnly(const PixelSource& image, const std::vector<Tap>& rows, int left, int top,
                    int right, int bottom, const PixelTarget& out) {
    const int enlargement = image.enlargement.x;
    const int first = left / enlargement;
    const std::size_t stored = static_cast<std::size_t>((right - 1) / enlargement - first + 1);
    thread_local std::vector<std::uint32_t> mixed;
    mixed.resize(stored);
    int storedAbove = -1; // the stored row the picture row above shows alone, if any
    for (int y = top; y < bottom; ++y) {
        const Tap& row = rows[y];
        std::uint32_t* to = out.pixels + (y - out.top) * out.pitch + (left - out.left);
        if (copiedRowAbove(row, storedAbove, to, out.pitch, right - left)) {
            continue;
        }
        const std::uint32_t* upper = image.pixels + row.first * image.pitch + first;
        const std::uint32_t* from = upper;
        if (blends(row)) {
            const std::uint32_t* lower = image.pixels + row.second * image.pitch + first;
            mixRows(upper, lower, row.weight, mixed.data(), stored);
            from = mixed.data();
        }
        spreadRow(from - first, enlargement, left, right - left, to);
    }
}
} // namespace

void smoothPicturePart(const PixelSource& image, int pictureWidth, int pictureHeight,
                       const PictureRect& part, const PixelTarget& out) {
    const int left = std::max({part.x, out.left, 0});
    const int top = std::max({part.y, out.top, 0});
    const int right = std::min({part.x + part.width, out.left + out.width, pictureWidth});
    const int bottom = std::min({part.y + part.height, out.top + out.height, pictureHeight});
    if (left >= right || top >= bottom || image.width <= 0 || image.height <= 0) {
        return;
    }
    thread_local AxisTaps rowTaps;
    const std::vector<Tap>& rowsTaps = rowTaps.of(pictureHeight, image.height, image.enlargement.y);
    if (image.width == pictureWidth) {
        smoothRowsOnly(image, rowsTaps, left, top, right, bottom, out);
        return;
    }
    thread_local AxisTaps columnTaps;
    const Tap* columns =
        columnTaps.of(pictureWidth, image.width, image.enlargement.x).data() + left;
    const std::vector<Tap>& rows = rowsTaps;
    const std::size_t count = static_cast<std::size_t>(right - left);
    // The image rows mixed across, kept while the next picture row needs them again.
    thread_local std::vector<std::uint32_t> upper;
    thread_local std::vector<std::uint32_t> lower;
    upper.resize(count);
    lower.resize(count);
    int upperRow = -1;
    int lowerRow = -1;
    const auto mixAcross = [&](int imageRow, std::vector<std::uint32_t>& into) {
        const std::uint32_t* from = image.pixels + imageRow * image.pitch;
        for (std::size_t i = 0; i < count; ++i) {
            const Tap& column = columns[i];
            const std::uint32_t a = from[column.first];
            const std::uint32_t b = from[column.second];
            into[i] = a == b ? a : mix(a, b, column.weight);
        }
    };
    int storedAbove = -1; // the stored row the picture row above shows alone, if any
    for (int y = top; y < bottom; ++y) {
        const Tap& row = rows[y];
        std::uint32_t* to = out.pixels + (y - out.top) * out.pitch + (left - out.left);
        if (copiedRowAbove(row, storedAbove, to, out.pitch, right - left)) {
            continue;
        }
        const bool blend = blends(row);
        if (row.first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (row.first != upperRow) {
            mixAcross(row.first, upper);
            upperRow = row.first;
        }
        if (blend && row.second != lowerRow) {
            mixAcross(row.second, lower);
            lowerRow = row.second;
        }
        if (!blend || std::equal(upper.begin(), upper.end(), lower.begin())) {
            for (std::size_t i = 0; i < count; ++i) {
                to[i] = opaque | upper[i];
            }
            continue;
        }
        mixDown(upper.data(), lower.data(), row.weight, to, count);
    }
}

} // namespace window
