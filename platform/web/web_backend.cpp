// The host core's backend operations in the browser: the page's monotonic clock, the
// page's queue of events, sleeps that give the browser its turn (through Asyncify) and
// that a key or click ends early, the canvas, and the title files' storage.
#include "platform/errors.h"
#include "platform/web/title_storage.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/window/host_core/host_backend.h"
#include <algorithm>
#include <emscripten.h>
#include <optional>

namespace {
constexpr double nanosecondsPerMillisecond = 1e6;
constexpr host::Nanoseconds millisecond = 1'000'000;

WebHost& openHost() {
    WebHost* host = WebHost::open();
    if (host == nullptr) {
        throw PlatformError("the page has no game host");
    }
    return *host;
}

std::optional<HostEvent> hostEventOf(const page::Event& event) {
    HostEvent heard;
    switch (event.kind) {
    case page::EventKind::key: {
        heard.kind = HostEvent::Kind::keyPress;
        heard.key = webKeyPress(webKeyPressOf(event.code, event.a, event.b));
        break;
    }
    case page::EventKind::pointerMove:
        heard.kind = HostEvent::Kind::pointerMove;
        heard.x = event.a;
        heard.y = event.b;
        break;
    case page::EventKind::pointerDown:
        heard.kind = HostEvent::Kind::pointerDown;
        heard.x = event.a;
        heard.y = event.b;
        heard.button = static_cast<std::uint16_t>(event.c);
        break;
    case page::EventKind::pointerUp:
        heard.kind = HostEvent::Kind::pointerUp;
        heard.button = static_cast<std::uint16_t>(event.a);
        break;
    case page::EventKind::focusLost:
        heard.kind = HostEvent::Kind::focusLost;
        break;
    case page::EventKind::resized:
        heard.kind = HostEvent::Kind::resized;
        break;
    case page::EventKind::tap:
        heard.kind = HostEvent::Kind::tap;
        break;
    case page::EventKind::none:
        return std::nullopt;
    }
    return heard;
}
} // namespace

namespace backend {

// A game busy this long without waiting gives the browser a turn all the same, so the
// page keeps drawing and taking keys.
const host::Nanoseconds longestBusy = 50 * millisecond;
const hostKeys::Host keyColumn = hostKeys::Host::page;

host::Nanoseconds clock() {
    // performance.now(): monotonic, in milliseconds with a fraction.
    return static_cast<host::Nanoseconds>(emscripten_get_now() * nanosecondsPerMillisecond);
}

void hearEvents(HostCore& core) {
    page::Event event;
    while (page::takeEvent(event)) {
        if (const std::optional<HostEvent> heard = hostEventOf(event)) {
            core.hear(*heard);
        }
    }
}

// An event that arrives meanwhile is taken at the next pump.
void waitForEvents(HostCore&, host::Nanoseconds wake) {
    const host::Nanoseconds span = std::max<host::Nanoseconds>(wake - host::now(), 0);
    page::sleep(static_cast<int>(span / millisecond));
}

window::PictureRect picture() {
    return openHost().canvas().picture();
}

window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame) {
    return openHost().canvas().present(platform, blinkVisible, wholeFrame);
}

void showPointer(bool shown, int scale) {
    openHost().showPointer(shown, scale);
}

// Full screen is the page script's, since the browser lets only the key's own handler ask
// for it; the page has no keys for the sound or a picture.
void act(hostKeys::Action) {}

void pauseSound(bool) {} // the page never stands still

void soundingChanged(bool sounding) {
    page::setSounding(sounding);
}

void keyWaitChanged(KeyWait wait) {
    page::setKeyWait(static_cast<int>(wait));
}

// A page always has a pointer or a touch screen to stand for one.
bool pointerAvailable() {
    return true;
}

void makeTitleFilesDurable() {
    titleStorage::makeDurable();
}

} // namespace backend
