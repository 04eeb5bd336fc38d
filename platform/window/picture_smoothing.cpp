// Linear smoothing in fixed point: for each picture column and row the image pixel left
// of (above) its centre and the weight of the next one, in 256ths; two colour channels
// are mixed at once in the even bytes of a word.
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
    std::vector<Tap> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        columns[x - left] = tapFor(x, pictureWidth, image.width);
    }
    for (int y = top; y < bottom; ++y) {
        const Tap row = tapFor(y, pictureHeight, image.height);
        const std::uint32_t* upper = image.pixels + row.first * image.pitch;
        const std::uint32_t* lower = image.pixels + row.second * image.pitch;
        std::uint32_t* to = out.pixels + (y - out.top) * out.pitch + (left - out.left);
        for (const Tap& column : columns) {
            const std::uint32_t above =
                mix(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t below =
                mix(lower[column.first], lower[column.second], column.weight);
            *to++ = opaque | mix(above, below, row.weight);
        }
    }
}

} // namespace window
