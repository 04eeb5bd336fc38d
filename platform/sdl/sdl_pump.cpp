// The SDL host's event pump and its waits: events go to the keyboard and mouse, the
// music drains by the clock, and a frame is presented when due. Waits sleep (waking for
// events) until the deadline, the next frame or blink flip, and never spin. A pending
// quit ends the run at the next pump or drawing operation.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/startup/settings_file.h"
#include "platform/window/pointer_tracking.h"
#include <algorithm>
#include <ctime>

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;
// A wait with less than this left returns; a longer one sleeps.
constexpr host::Nanoseconds shortestSleep = millisecond;
// Waits for events have whole milliseconds and may end a little late: they end this
// early, and the rest, below preciseSleepBelow, is slept precisely.
constexpr host::Nanoseconds eventWaitMargin = 2 * millisecond;
constexpr host::Nanoseconds preciseSleepBelow = 4 * millisecond;
// A waiting host wakes at least this often, so the music drains without a sound device
// and a quit signal, which does not wake SDL's wait for events, is noticed in time.
constexpr host::Nanoseconds longestIdle = 25 * millisecond;

void sleepPrecisely(host::Nanoseconds duration) {
    timespec pause{};
    pause.tv_sec = static_cast<std::time_t>(duration / 1'000'000'000);
    pause.tv_nsec = static_cast<long>(duration % 1'000'000'000);
    nanosleep(&pause, nullptr);
}

std::uint16_t buttonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return window::leftButton;
    case SDL_BUTTON_RIGHT:
        return window::rightButton;
    case SDL_BUTTON_MIDDLE:
        return window::middleButton;
    default:
        return 0;
    }
}
} // namespace

void SdlHost::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    if (quitPending()) {
        throw QuitRequest{};
    }
    afterEvents();
}

void SdlHost::afterEvents() {
    const host::Nanoseconds now = host::now();
    platform_.music.sound().advanceByClock(now);
    cursor_->update(platform_.mouse.pointerShown(), window::pointerScale(pictureInWindow()));
    presentIfDue(now);
    restoreTitleIfDue(now);
    if (settings_ != nullptr) {
        settings_->writeIfDue(now);
    }
}

void SdlHost::waitForEvent(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(milliseconds, 1)) != 0) {
        handle(event);
    }
}

void SdlHost::waitUntil(host::Nanoseconds deadline) {
    for (;;) {
        pump();
        const host::Nanoseconds now = host::now();
        if (deadline - now < shortestSleep) {
            return;
        }
        const host::Nanoseconds wake = std::min(deadline, schedule_.nextWake(now, screenState()));
        const host::Nanoseconds span = std::min(wake - now, longestIdle);
        if (span >= preciseSleepBelow) {
            waitForEvent(static_cast<int>((span - eventWaitMargin) / millisecond));
        } else if (span > 0) {
            sleepPrecisely(span);
        }
    }
}

void SdlHost::waitForInput() {
    for (;;) {
        pump();
        if (platform_.keyboard.hasKey()) {
            return;
        }
        const host::Nanoseconds now = host::now();
        const host::Nanoseconds wake = schedule_.nextWake(now, screenState());
        const host::Nanoseconds span =
            std::min(std::max<host::Nanoseconds>(wake - now, 0), longestIdle);
        waitForEvent(static_cast<int>((span + millisecond - 1) / millisecond));
    }
}

void SdlHost::poll() {
    pump();
}

// A long drawing pumps as often as it presents, so it hears the close button.
void SdlHost::drawn() {
    if (quitPending()) {
        throw QuitRequest{};
    }
    if (schedule_.due(host::now(), screenState())) {
        pump();
    }
}

window::ScreenState SdlHost::screenState() const {
    return window::screenStateOf(platform_.graphics, platform_.text);
}

void SdlHost::presentIfDue(host::Nanoseconds now) {
    const window::ScreenState state = screenState();
    if (!schedule_.due(now, state)) {
        return;
    }
    const SdlPresenter::Frame frame = presenter_->present(
        platform_, window::PresentSchedule::blinkVisible(now), schedule_.pictureLost(),
        realSizeKnown_ ? windowWidth_ : 0, realSizeKnown_ ? windowHeight_ : 0);
    schedule_.presented(now, state, frame.blinks);
    if (!frame.shown) {
        schedule_.invalidate(); // tried again at the next frame
    }
}

void SdlHost::handle(const SDL_Event& event) {
    PointerDevice& pointer = platform_.mouse.device;
    switch (event.type) {
    case SDL_QUIT:
        requestQuit();
        throw QuitRequest{};
    case SDL_TEXTINPUT:
        queueTypedText(platform_.keyboard, event.text.text);
        break;
    case SDL_KEYDOWN:
        switch (queueKeyPress(platform_.keyboard, event.key)) {
        case KeyAction::toggleFullscreen:
            toggleFullscreen();
            break;
        case KeyAction::toggleMute:
            toggleMute();
            break;
        case KeyAction::savePicture:
            savePicture();
            break;
        case KeyAction::none:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        window::movePointer(pointer, pictureInWindow(), event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        window::pressButton(pointer, pictureInWindow(), event.button.x, event.button.y,
                            buttonBit(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        window::releaseButton(pointer, buttonBit(event.button.button));
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    default:
        break;
    }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event) {
    measureWindow(); // the picture always fits the window as it really is
    if (!frameFitted_) {
        fitFrame();
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button's release may go to another window; none stays held.
        platform_.mouse.device.buttons = 0;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        standStillWhileHidden();
        measureWindow();
        schedule_.invalidate();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        rememberWindowSize();
        schedule_.invalidate();
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        schedule_.invalidate();
        break;
    default:
        break;
    }
}
