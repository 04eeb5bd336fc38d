// Linear smoothing in fixed point: for each picture column and row the image pixel left
// of (above) its centre and the weight of the next one, in 256ths; two colour channels
// are mixed at once in the even bytes of a word, and each image row is mixed across once
// for the picture rows that share it.
#include "platform/window/picture_smoothing.h"
#include <algorithm>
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
// Mixes two rows into the picture row, the lower one with this weight.
void mixDown(const std::uint32_t* __restrict upper, const std::uint32_t* __restrict lower,
             std::uint32_t weight, std::uint32_t* __restrict to, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = opaque | mix(upper[i], lower[i], weight);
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
    // The taps in the image of whole multiples, read where its memory holds them.
    std::vector<Tap> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        Tap tap = tapFor(x, pictureWidth, image.width);
        tap.first /= image.enlargement.x;
        tap.second /= image.enlargement.x;
        columns[x - left] = tap;
    }
    // The image rows mixed across, kept while the next picture row needs them again.
    std::vector<std::uint32_t> upper(columns.size());
    std::vector<std::uint32_t> lower(columns.size());
    int upperRow = -1;
    int lowerRow = -1;
    const auto mixAcross = [&](int imageRow, std::vector<std::uint32_t>& into) {
        const std::uint32_t* from = image.pixels + (imageRow / image.enlargement.y) * image.pitch;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Tap& column = columns[i];
            const std::uint32_t a = from[column.first];
            const std::uint32_t b = from[column.second];
            into[i] = a == b ? a : mix(a, b, column.weight);
        }
    };
    for (int y = top; y < bottom; ++y) {
        const Tap row = tapFor(y, pictureHeight, image.height);
        if (row.first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (row.first != upperRow) {
            mixAcross(row.first, upper);
            upperRow = row.first;
        }
        if (row.weight != 0 && row.second != lowerRow) {
            mixAcross(row.second, lower);
            lowerRow = row.second;
        }
        std::uint32_t* to = out.pixels + (y - out.top) * out.pitch + (left - out.left);
        // Within an enlarged pixel both rows are alike: the row is theirs.
        if (row.weight == 0 || std::equal(upper.begin(), upper.end(), lower.begin())) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                to[i] = opaque | upper[i];
            }
            continue;
        }
        mixDown(upper.data(), lower.data(), row.weight, to, columns.size());
    }
}

} // namespace window
