// The web host's event pump and its waits: the page's events go to the keyboard and the
// mouse, the music drains by the clock, and a frame is presented when due. Waits hand
// the browser its turn until the deadline, the next frame or blink flip, and a key or
// click ends them early; the game's code never spins while it waits.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/window/pointer_tracking.h"
#include <algorithm>

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;
// A wait with less than this left returns; a longer one sleeps.
constexpr host::Nanoseconds shortestSleep = millisecond;
// While a tune sounds, a waiting host wakes at least this often, so the music drains
// without a sound output; otherwise only events, frames and deadlines wake it.
constexpr host::Nanoseconds longestIdleWhileSounding = 100 * millisecond;
constexpr host::Nanoseconds longestIdle = 10'000 * millisecond;
// A game busy this long without waiting gives the browser a turn all the same, so the
// page keeps drawing and taking keys.
constexpr host::Nanoseconds longestBusy = 50 * millisecond;
} // namespace

void WebHost::pump() {
    page::Event event;
    while (page::takeEvent(event)) {
        handle(event);
    }
    const host::Nanoseconds now = host::now();
    platform_.music.sound().advanceByClock(now);
    if (const bool sounding = platform_.music.sounding(); sounding != sounding_) {
        sounding_ = sounding;
        page::setSounding(sounding);
    }
    if (const KeyWait wait = platform_.keyboard.waiting(); wait != keyWait_) {
        keyWait_ = wait;
        page::setKeyWait(static_cast<int>(wait));
    }
    updateCursor();
    presentIfDue(now);
}

void WebHost::handle(const page::Event& event) {
    PointerDevice& pointer = platform_.mouse.device;
    switch (event.kind) {
    case page::EventKind::key: {
        WebKeyPress press;
        press.code = event.code;
        press.typed = static_cast<char32_t>(event.a);
        press.ctrl = (event.b & page::ctrlFlag) != 0;
        press.meta = (event.b & page::metaFlag) != 0;
        press.numLock = (event.b & page::numLockFlag) != 0;
        try {
            queueWebKeyPress(platform_.keyboard, press);
        } catch (const QuitRequest&) {
            quitAsked_ = true; // the run ends as a quit; the page tells it apart
            throw;
        }
        break;
    }
    case page::EventKind::pointerMove:
        window::movePointer(pointer, canvas_.picture(), event.a, event.b);
        break;
    case page::EventKind::pointerDown:
        window::pressButton(pointer, canvas_.picture(), event.a, event.b,
                            static_cast<std::uint16_t>(event.c));
        break;
    case page::EventKind::pointerUp:
        window::releaseButton(pointer, static_cast<std::uint16_t>(event.a));
        break;
    case page::EventKind::focusLost:
        // The button's release may go to another window; none stays held.
        pointer.buttons = 0;
        break;
    case page::EventKind::resized:
        schedule_.invalidate();
        break;
    case page::EventKind::tap:
        platform_.keyboard.offerAnyKey();
        break;
    case page::EventKind::none:
        break;
    }
}

void WebHost::sleepFor(host::Nanoseconds span) {
    span =
        std::clamp(span, host::Nanoseconds{0}, sounding_ ? longestIdleWhileSounding : longestIdle);
    page::sleep(static_cast<int>(span / millisecond));
    lastTurn_ = host::now();
}

void WebHost::waitUntil(host::Nanoseconds deadline) {
    for (;;) {
        pump();
        const host::Nanoseconds now = host::now();
        if (deadline - now < shortestSleep) {
            return;
        }
        const host::Nanoseconds wake = std::min(deadline, schedule_.nextWake(now, screenState()));
        sleepFor(wake - now);
    }
}

void WebHost::waitForInput() {
    for (;;) {
        pump();
        if (platform_.keyboard.hasKey()) {
            return;
        }
        const host::Nanoseconds now = host::now();
        const host::Nanoseconds wake = schedule_.nextWake(now, screenState());
        sleepFor(wake - now + millisecond - 1);
    }
}

void WebHost::poll() {
    pump();
    if (host::now() - lastTurn_ > longestBusy) {
        sleepFor(0);
        pump();
    }
}

void WebHost::drawn() {
    const host::Nanoseconds now = host::now();
    presentIfDue(now);
    if (now - lastTurn_ > longestBusy) {
        sleepFor(0);
    }
}

window::ScreenState WebHost::screenState() const {
    return window::screenStateOf(platform_.graphics, platform_.text);
}

void WebHost::presentIfDue(host::Nanoseconds now) {
    const window::ScreenState state = screenState();
    if (!schedule_.due(now, state)) {
        return;
    }
    const bool blinks = canvas_.present(platform_, window::PresentSchedule::blinkVisible(now),
                                        schedule_.pictureLost());
    schedule_.presented(now, state, blinks);
}
