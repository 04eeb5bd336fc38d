// The host core's pump, waits, hearing and presents. Waits sleep (waking for events)
// until the deadline, the next frame or blink flip, and never spin. A pending quit ends
// the run at the next pump or drawing operation.
#include "platform/window/host_core/host_core.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/window/game_input.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/host_core/host_clock.h"
#include "platform/window/key_presses.h"
#include "platform/window/pointer_tracking.h"
#include "platform/window/quit_flag.h"
#include <algorithm>

namespace {
HostCore* openCore = nullptr;

constexpr host::Nanoseconds millisecond = 1'000'000;
// A wait with less than this left returns; a longer one sleeps.
constexpr host::Nanoseconds shortestSleep = millisecond;
// While a tune sounds, a waiting host wakes at least this often, so the music drains
// without a sound device; otherwise only events, frames and deadlines wake it.
constexpr host::Nanoseconds longestIdleWhileSounding = 100 * millisecond;
constexpr host::Nanoseconds longestIdle = 10'000 * millisecond;

// The wake, at most the longest idle ahead, rounded up to a whole millisecond from now.
host::Nanoseconds wholeMillisecondsFrom(host::Nanoseconds now, host::Nanoseconds wake) {
    const host::Nanoseconds span = std::clamp<host::Nanoseconds>(wake - now, 0, longestIdle);
    return now + (span + millisecond - 1) / millisecond * millisecond;
}
} // namespace

HostCore::HostCore(Platform& platform, Output output)
    : platform_(platform), lastTurn_(hostClock::now()), headless_(output == Output::none) {
    if (openCore != nullptr) {
        throw PlatformError("a host is already open");
    }
    if (headless_) {
        hostClock::runOnVirtualClock();
        lastTurn_ = hostClock::now();
    }
    openCore = this;
}

HostCore::~HostCore() {
    platform_.music.stop();
    if (headless_) {
        hostClock::runOnHostClock();
    }
    openCore = nullptr;
}

HostCore* HostCore::open() {
    return openCore;
}

recording::HostAbilities HostCore::abilities() const {
    const recording::HostAbilities own{!headless_ && backend::pointerAvailable(), true, true};
    return session_ != nullptr ? session_->abilities(own) : own;
}

void HostCore::checkQuit() {
    if (session_ != nullptr && session_->stopNow()) {
        quitFlag::raise();
    }
    if (quitFlag::pending()) {
        if (session_ != nullptr) {
            session_->quitting();
        }
        throw QuitRequest{};
    }
}

void HostCore::pump(bool waiting) {
    if (!headless_) {
        backend::hearEvents(*this);
    }
    checkQuit();
    const host::Nanoseconds now = hostClock::now();
    platform_.music.sound().advanceByClock(now);
    if (headless_) {
        return;
    }
    if (const bool sounding = platform_.music.sounding(); sounding != sounding_) {
        sounding_ = sounding;
        backend::soundingChanged(sounding);
    }
    if (const KeyWait wait = platform_.keyboard.waiting(); wait != keyWait_) {
        keyWait_ = wait;
        backend::keyWaitChanged(wait);
    }
    const bool pointerShown = platform_.mouse.pointerShown();
    backend::showPointer(pointerShown, pointerShown ? window::pointerScale(backend::picture()) : 0);
    presentIfDue(now, waiting);
}

void HostCore::sleepUntil(host::Nanoseconds wake) {
    if (headless_) {
        hostClock::passVirtually(wake);
        lastTurn_ = hostClock::now();
        return;
    }
    const host::Nanoseconds now = hostClock::now();
    const host::Nanoseconds idle = sounding_ ? longestIdleWhileSounding : longestIdle;
    backend::waitForEvents(*this, std::min(wake, now + idle));
    lastTurn_ = hostClock::now();
}

void HostCore::waitUntil(host::Nanoseconds deadline) {
    if (headless_) {
        pump(true);
        sleepUntil(deadline);
        pump(true);
        return;
    }
    for (;;) {
        pump(true);
        const host::Nanoseconds now = hostClock::now();
        if (deadline - now < shortestSleep) {
            return;
        }
        sleepUntil(std::min(deadline, schedule_.nextWake(now, screenState())));
    }
}

void HostCore::waitForInput() {
    if (!playersInput()) {
        // The recorded key comes at the game's next look; until it is due, time passes.
        pump(true);
        if (const std::optional<host::Nanoseconds> due = session_->waitingForInput()) {
            waitUntil(*due);
        }
        return;
    }
    for (;;) {
        pump(true);
        if (platform_.keyboard.hasKey()) {
            return;
        }
        // A frame or blink flip is never a little ahead of the wake.
        const host::Nanoseconds now = hostClock::now();
        sleepUntil(wholeMillisecondsFrom(now, schedule_.nextWake(now, screenState())));
    }
}

void HostCore::poll() {
    pump(false);
    if (!headless_ && hostClock::now() - lastTurn_ > backend::longestBusy) {
        sleepUntil(hostClock::now());
        pump(false);
    }
}

// A long drawing pumps as often as it presents, so it hears a quit and shows itself.
void HostCore::drawn() {
    checkQuit();
    if (headless_) {
        return;
    }
    if (schedule_.dueWhileBusy(hostClock::now(), screenState())) {
        pump(false);
    }
    if (hostClock::now() - lastTurn_ > backend::longestBusy) {
        sleepUntil(hostClock::now());
    }
}

window::ScreenState HostCore::screenState() const {
    return window::screenStateOf(platform_.graphics, platform_.text);
}

void HostCore::presentIfDue(host::Nanoseconds now, bool waiting) {
    const window::ScreenState state = screenState();
    if (!(waiting ? schedule_.due(now, state) : schedule_.dueWhileBusy(now, state))) {
        return;
    }
    const window::PresentedFrame frame = backend::present(
        platform_, window::PresentSchedule::blinkVisible(now), schedule_.pictureLost());
    schedule_.presented(now, state, frame.blinks);
    if (!frame.shown) {
        schedule_.invalidate(); // tried again at the next frame
    }
}

void HostCore::hear(const HostEvent& event) {
    try {
        if (standingStill_) {
            heardWhileStill(event);
        } else {
            hearForGame(event);
        }
    } catch (const QuitRequest&) {
        if (session_ != nullptr) {
            session_->quitting();
        }
        throw;
    }
}

void HostCore::hearForGame(const HostEvent& event) {
    PointerDevice pointer = platform_.mouse.device;
    switch (event.kind) {
    case HostEvent::Kind::keyPress:
        // In a replay the host's own keys still do their work; the game's come from it.
        if (playersInput() ||
            hostKeys::actionOf(backend::keyColumn, event.key) != hostKeys::Action::game) {
            heardKey(event.key);
        }
        break;
    case HostEvent::Kind::typedText:
        if (playersInput()) {
            heardText(platform_, event.text);
        }
        break;
    case HostEvent::Kind::pointerMove:
        window::movePointer(pointer, backend::picture(), event.x, event.y);
        pointerTo(pointer);
        break;
    case HostEvent::Kind::pointerDown:
        window::pressButton(pointer, backend::picture(), event.x, event.y, event.button);
        pointerTo(pointer);
        break;
    case HostEvent::Kind::pointerUp:
        window::releaseButton(pointer, event.button);
        pointerTo(pointer);
        break;
    case HostEvent::Kind::focusLost:
        // The button's release may go to another window; none stays held.
        pointer.buttons = 0;
        pointerTo(pointer);
        break;
    case HostEvent::Kind::focusGained:
        break;
    case HostEvent::Kind::shown:
    case HostEvent::Kind::resized:
        schedule_.invalidate();
        break;
    case HostEvent::Kind::hidden:
        standStill();
        schedule_.invalidate();
        break;
    case HostEvent::Kind::tap:
        if (playersInput()) {
            deliver(platform_, GameInput::anyKeyOffer());
        }
        break;
    case HostEvent::Kind::quit:
        deliver(platform_, GameInput::quitting());
        break;
    }
}

void HostCore::heardKey(const hostKeys::KeyPress& press) {
    const hostKeys::Action action = heardKeyPress(platform_, backend::keyColumn, press);
    switch (action) {
    case hostKeys::Action::fullscreen:
        backend::act(action);
        schedule_.invalidate();
        break;
    case hostKeys::Action::mute:
    case hostKeys::Action::picture:
        backend::act(action);
        break;
    case hostKeys::Action::game:
    case hostKeys::Action::quit:
    case hostKeys::Action::browser:
    case hostKeys::Action::nothing:
        break;
    }
}

void HostCore::pointerTo(const PointerDevice& state) {
    if (playersInput()) {
        deliver(platform_, GameInput::pointerOf(state));
    }
}

void HostCore::standStill() {
    PointerDevice pointer = platform_.mouse.device;
    pointer.buttons = 0; // no button stays held while away
    pointerTo(pointer);
    const host::Nanoseconds began = backend::clock();
    backend::pauseSound(true);
    standingStill_ = true;
    struct Resume {
        HostCore& core;
        host::Nanoseconds began;
        ~Resume() {
            core.standingStill_ = false;
            hostClock::stoodStill(backend::clock() - began);
            backend::pauseSound(false);
        }
    } resume{*this, began};
    while (standingStill_) {
        checkQuit();
        // The window's return and a quit (a signal's too) come as events and end the wait.
        backend::waitForEvents(*this, hostClock::now() + longestIdle);
    }
}

// Only a quit and the window's coming back count; anything else (keys typed into a
// hidden window, a pointer passing over it) is not for the game, and the whole frame is
// shown again when the window comes back.
void HostCore::heardWhileStill(const HostEvent& event) {
    switch (event.kind) {
    case HostEvent::Kind::quit:
        deliver(platform_, GameInput::quitting());
        break;
    case HostEvent::Kind::shown:
    case HostEvent::Kind::focusGained:
        standingStill_ = false;
        break;
    default:
        break;
    }
}
