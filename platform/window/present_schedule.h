// When the window shows a new frame: only when the picture changed (a screen was drawn
// on, the cursor mark moved, the blink phase flipped while something blinks, the window
// was exposed), at most about 60 times a second, and while the game is busy only once a
// change has waited a frame, so a waiting game costs nothing and a frame shows whole.
#pragma once
#include "platform/host.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include <cstdint>

namespace window {

// What the picture is made of, read from the services at every pump.
struct ScreenState {
    std::uint64_t graphicsGeneration = 0;
    std::uint64_t textGeneration = 0;
    bool graphicsShown = false;
    bool inputMark = false;
    int cursorRow = 0;
    int cursorColumn = 0;

    bool operator==(const ScreenState&) const = default;
};

// The state of the two screens now, for the schedule.
ScreenState screenStateOf(const GraphicsScreen& graphics, const TextScreen& text);

class PresentSchedule {
public:
    static constexpr host::Nanoseconds frameInterval = 1'000'000'000 / 60;
    // Blinking text and the cursor mark are shown for this long, then hidden as long.
    static constexpr host::Nanoseconds blinkHalfPeriod = 250'000'000;
    static constexpr host::Nanoseconds never = INT64_MAX;

    // Whether blinking things are visible at this time.
    static bool blinkVisible(host::Nanoseconds now) { return (now / blinkHalfPeriod) % 2 == 0; }

    // Whether a frame should be shown now, while the game waits.
    bool due(host::Nanoseconds now, const ScreenState& state) const;
    // Whether a frame should be shown now while the game is busy (it drew, or looked at
    // the keyboard or the mouse): only once the change has waited a whole frame interval
    // since the game was first seen busy with it, so that a long drawing shows as it goes
    // and a short one is shown whole at the wait after it, the first screen among them
    // (and not the blank one before it).
    bool dueWhileBusy(host::Nanoseconds now, const ScreenState& state);
    // Whether the window holds no picture of ours (none shown yet, or it was lost), so
    // the next frame must draw all of it.
    bool pictureLost() const { return invalid_ || !anyPresent_; }
    // After a frame was shown: what it showed, and whether it holds blinking things.
    void presented(host::Nanoseconds now, const ScreenState& state, bool blinks);
    // The window lost its picture (exposed, resized): show a frame again.
    void invalidate() { invalid_ = true; }
    // The earliest time a frame may become due with no further change: the end of the
    // frame interval when the picture changed, the next blink flip while something
    // blinks, otherwise never.
    host::Nanoseconds nextWake(host::Nanoseconds now, const ScreenState& state) const;

private:
    bool changed(host::Nanoseconds now, const ScreenState& state) const;

    ScreenState shown_;
    bool invalid_ = true;
    bool blinks_ = false;
    bool shownPhase_ = true;
    host::Nanoseconds lastPresent_ = 0;
    bool anyPresent_ = false;
    host::Nanoseconds busySince_ = never; // busy with a change not yet shown since then
};

} // namespace window
