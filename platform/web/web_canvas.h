// Shows the screen that is on in the page's canvas: finds what changed since the last
// frame, converts just that, enlarged by whole multiples with nearest neighbour, and puts
// it on a canvas of the enlarged size, which the page smooths to the letterboxed picture.
#pragma once
#include "platform/window/frame_changes.h"
#include "platform/window/frame_start.h"
#include <cstdint>
#include <vector>

struct Platform;

class WebCanvas {
public:
    // Draws and shows one frame, with blinking things in the given phase: only what
    // changed, or everything when the page lost its picture (wholeFrame).
    window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame);
    // Where the picture stands on the page, in device pixels.
    window::PictureRect picture() const;

private:
    // Gives the image the size of the base image enlarged; returns whether it changed.
    bool resize(int baseWidth, int baseHeight, window::WholeScale scale);

    window::FrameChanges changes_;
    std::vector<std::uint32_t> image_;
    int baseWidth_ = 0;
    int baseHeight_ = 0;
    window::WholeScale scale_;
    window::PictureRect placed_;
};
