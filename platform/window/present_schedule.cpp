// The present schedule's decisions, from the time and the state of the screens.
#include "platform/window/present_schedule.h"
#include <algorithm>

namespace window {

ScreenState screenStateOf(const GraphicsScreen& graphics, const TextScreen& text) {
    ScreenState state;
    state.graphicsGeneration = graphics.generation();
    state.textGeneration = text.generation();
    state.graphicsShown = graphics.shown();
    state.inputMark = text.inputMark();
    // The position is left at 0, 0 while the mark is off, so a hidden cursor's moves alone do not
    // make two states differ.
    if (state.inputMark) {
        state.cursorRow = text.row();
        state.cursorColumn = text.column();
    }
    return state;
}

bool PresentSchedule::changed(host::Nanoseconds now, const ScreenState& state) const {
    // The blink phase counts only if the last frame shown held something that blinks.
    return invalid_ || !anyPresent_ || state != shown_ ||
           (blinks_ && blinkVisible(now) != shownPhase_);
}

bool PresentSchedule::due(host::Nanoseconds now, const ScreenState& state) const {
    const bool intervalPassed = !anyPresent_ || now - lastPresent_ >= frameInterval;
    return intervalPassed && changed(now, state);
}

bool PresentSchedule::dueWhileBusy(host::Nanoseconds now, const ScreenState& state) {
    if (!changed(now, state)) {
        // With nothing left to show, the wait is forgotten, so a later change waits its own full
        // interval.
        busySince_ = never;
        return false;
    }
    // Since never is the largest value, the first busy call with a change stores now, and later
    // calls keep that earlier time.
    busySince_ = std::min(busySince_, now);
    return now - busySince_ >= frameInterval && due(now, state);
}

void PresentSchedule::presented(host::Nanoseconds now, const ScreenState& state, bool blinks) {
    shown_ = state;
    blinks_ = blinks;
    // Taken from the same time as the frame, so changed() sees the next flip against what was
    // really shown.
    shownPhase_ = blinkVisible(now);
    lastPresent_ = now;
    anyPresent_ = true;
    invalid_ = false;
    busySince_ = never;
}

host::Nanoseconds PresentSchedule::nextWake(host::Nanoseconds now, const ScreenState& state) const {
    if (changed(now, state)) {
        return anyPresent_ ? std::max(now, lastPresent_ + frameInterval) : now;
    }
    if (blinks_) {
        // The next multiple of the half period strictly after now: at 600 ms, 600 / 250 is 2, so
        // the flip is at 750 ms.
        const host::Nanoseconds flip = (now / blinkHalfPeriod + 1) * blinkHalfPeriod;
        return std::max(flip, lastPresent_ + frameInterval);
    }
    return never;
}

} // namespace window
