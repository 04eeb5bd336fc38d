// What a host shows of the two screens in one frame: the input mark as it shows, the parts
// of the picture that changed since the last frame, and those parts converted into the
// host's pixels. The window, the page and the saved pictures all show it this way.
#pragma once
#include "platform/window/frame_changes.h"
#include "platform/window/frame_conversion.h"

namespace window {

// The cursor mark of prompted input, shown while input waits and the blink phase shows.
ShownMark shownMarkOf(const TextScreen& text, bool blinkVisible);

// The parts of the screen now shown (the graphics grid, or the 640 x 400 text image) that
// differ from the last frame that changes remembers; remembers this frame.
ChangedParts changedParts(FrameChanges& changes, const GraphicsScreen& graphics,
                          const TextScreen& text, bool blinkVisible, const ShownMark& mark);

// Converts an area of the screen now shown, enlarged to scale, and the mark over it.
void convertShownArea(const GraphicsScreen& graphics, const TextScreen& text, bool blinkVisible,
                      const ShownMark& mark, const PictureRect& area, WholeScale scale,
                      const PixelTarget& out);

} // namespace window
