// The frame a host shows, from the screens and the blink phase.
#include "platform/window/shown_picture.h"

namespace window {

ShownMark shownMarkOf(const TextScreen& text, bool blinkVisible) {
    // Row, column and colour are filled in even while the mark is hidden, so a reader has to test
    // shown first, as convertShownArea does.
    return {text.inputMark() && blinkVisible, text.row(), text.column(), text.foreground()};
}

ChangedParts changedParts(FrameChanges& changes, const GraphicsScreen& graphics,
                          const TextScreen& text, bool blinkVisible, const ShownMark& mark) {
    // A graphics frame gets no blink phase of its own; blinking reaches it only through the mark.
    return graphics.shown() ? changes.graphicsFrame(graphics.pixels(), mark)
                            : changes.textFrame(text.cells(), blinkVisible, mark);
}

void convertShownArea(const GraphicsScreen& graphics, const TextScreen& text, bool blinkVisible,
                      const ShownMark& mark, const PictureRect& area, WholeScale scale,
                      const PixelTarget& out) {
    if (graphics.shown()) {
        convertGraphicsArea(graphics.pixels(), area, scale, out);
    } else {
        convertTextArea(text.cells(), blinkVisible, area, scale, out);
    }
    // Comes last, since converting the area afterwards would paint over the mark.
    if (mark.shown) {
        drawInputMark({mark.row, mark.column, mark.colour}, scale, out);
    }
}

} // namespace window
