// The last step of the picture at sizes that are not whole multiples: the image enlarged
// by whole multiples is smoothed down to the picture's size, each picture pixel mixed
// linearly from the four image pixels around its centre. Every pixel depends only on
// where it stands, so a part of the picture smoothed alone comes out exactly as in a
// smoothing of the whole: a frame smooths only the part that changed.
#pragma once
#include "platform/window/frame_conversion.h"
#include "platform/window/letterbox.h"
#include <cstddef>
#include <cstdint>

namespace window {

// A 32-bit image to read from, each pixel 0xXXRRGGBB; pitch counts pixels per row.
// The image is width x height pixels; when its memory holds it unenlarged, each stored
// pixel stands for a block of enlargement.x by enlargement.y image pixels, so the smoothing
// reads the image of whole multiples without it ever being made.
struct PixelSource {
    const std::uint32_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    WholeScale enlargement{1, 1};
};

// Smooths the image onto a picture of pictureWidth x pictureHeight pixels, writing the
// part given (in picture pixels) where the target holds it. The target's point (left,
// top) is that picture point. The top byte of each pixel written is 0xFF.
void smoothPicturePart(const PixelSource& image, int pictureWidth, int pictureHeight,
                       const PictureRect& part, const PixelTarget& out);

} // namespace window
