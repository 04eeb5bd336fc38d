// What the last shown frame was made of, and which parts of the picture a new frame
// changes, so that only those parts are converted, enlarged and pushed to the window.
#pragma once
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include "platform/window/changed_parts.h"
#include <memory>

namespace window {

// The input mark as shown in a frame: shown only while prompted input waits and the
// blink phase is visible.
struct ShownMark {
    bool shown = false;
    int row = 0;
    int column = 0;
    int colour = 0;

    bool operator==(const ShownMark&) const = default;
};

class FrameChanges {
public:
    // The parts of the 640 x 480 image (in its pixels) that differ from the last frame,
    // the whole image after a text frame or forget(), what is not black after
    // forgetToBlack(); none when nothing changed.
    // Remembers this frame.
    ChangedParts graphicsFrame(const GraphicsScreen::Pixels& colourNumbers, const ShownMark& mark);
    // The same for the 640 x 400 text image, in whole columns of cells, over the lines
    // that look different (a changed character alone changes only the lines where the
    // two glyphs differ). Blinking cells change when the blink phase does.
    ChangedParts textFrame(const TextScreen::Cells& cells, bool blinkVisible,
                           const ShownMark& mark);
    // Whether the last text frame held blinking cells.
    bool textBlinks() const { return textBlinks_; }
    // The window lost its picture: the next frame is new everywhere.
    void forget() { kind_ = Kind::none; }
    // The window's picture was painted black all over: the next frame of either screen
    // changes only where it shows something else.
    void forgetToBlack() { kind_ = Kind::black; }

private:
    enum class Kind { none, black, graphics, text };

    Kind kind_ = Kind::none;
    std::unique_ptr<GraphicsScreen::Pixels> graphics_ = std::make_unique<GraphicsScreen::Pixels>();
    TextScreen::Cells cells_{};
    bool blinkVisible_ = true;
    bool textBlinks_ = false;
    ShownMark mark_;
};

} // namespace window
