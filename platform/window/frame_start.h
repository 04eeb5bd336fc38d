// The start of every frame a host presents, the same for the window and the page: where
// the picture stands and how far the screen's image is enlarged for it, the parts that
// changed since the last frame, and those parts converted into the enlarged image. Each
// host then takes the enlarged parts its own way to the display.
#pragma once
#include "platform/window/frame_changes.h"
#include "platform/window/letterbox.h"
#include <cstddef>
#include <cstdint>

struct Platform;

namespace window {

// Where a frame goes: the picture in the window, and the base image (640 x 480 graphics
// or 640 x 400 text) enlarged by whole multiples.
struct FrameLayout {
    PictureRect picture;
    int baseWidth = 0;
    int baseHeight = 0;
    WholeScale scale;

    int scaledWidth() const { return baseWidth * scale.x; }
    int scaledHeight() const { return baseHeight * scale.y; }
    bool exactMultiple() const {
        return scaledWidth() == picture.width && scaledHeight() == picture.height;
    }
};

// The layout in a window of this size for the screen now shown; the enlarged image keeps
// within largestImageSide pixels a side (0: no limit) and at least the base image.
FrameLayout frameLayout(const Platform& platform, int windowWidth, int windowHeight,
                        int largestImageSide = 0);

// What a frame shows: the input mark as it shows, the parts of the base image that
// changed (none when nothing did), and whether the frame holds blinking things
// (blinking text, the input mark).
struct FrameStart {
    ShownMark mark;
    ChangedParts parts;
    bool blinks = false;
};

// Starts a frame with blinking things in the given phase: what changed since the frame
// changes remembers, or everything when the host lost its picture (wholeFrame).
FrameStart startFrame(FrameChanges& changes, const Platform& platform, bool blinkVisible,
                      bool wholeFrame);

// The enlarged image in memory (0xAARRGGBB pixels, pitch counting pixels a row).
struct ScaledImage {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t pitch = 0;
};

// Where an area of the base image lies in the enlarged image.
PictureRect enlargedArea(const FrameLayout& layout, const PictureRect& area);

// Converts one of the frame's changed parts (of the base image) into the enlarged image,
// with the mark where it falls in it, and touches nothing else; returns the part of the
// enlarged image it changed.
PictureRect convertChangedPart(const Platform& platform, bool blinkVisible, const FrameStart& frame,
                               const FrameLayout& layout, const ScaledImage& image,
                               const PictureRect& part);

// What presenting a frame did: whether it reached the display, and whether it holds
// blinking things.
struct PresentedFrame {
    bool shown = false;
    bool blinks = false;
};

} // namespace window
