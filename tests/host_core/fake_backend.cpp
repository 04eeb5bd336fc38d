// The backend operations over the fake backend.
#include "tests/host_core/fake_backend.h"
#include "platform/window/host_core/host_backend.h"
#include "platform/window/host_core/host_core.h"
#include <algorithm>

namespace fake {
// The object is built on the first call and lives until the program ends, so a reference a test
// keeps stays valid for the whole run.
Backend& backend() {
    static Backend theBackend;
    return theBackend;
}

Backend& freshBackend() {
    // Assigns over the one object instead of making another, so references taken earlier stay
    // valid and see the new state: the clock back at 1000 s, no events queued and the records
    // empty.
    return backend() = Backend{};
}
} // namespace fake

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;

void hearDue(HostCore& core) {
    // Takes events from the front while their time has come, judged by the backend's clock and not
    // by the core's. The queue is not sorted here, so a test has to push its events in order of
    // time: a later one at the front holds back those behind it.
    fake::Backend& fake = fake::backend();
    while (!fake.events.empty() && fake.events.front().at <= fake.clock) {
        const HostEvent event = fake.events.front().event;
        // The event is copied and taken off the queue before the core hears it, so an exception
        // from the hearing cannot leave it to be heard a second time.
        fake.events.pop_front();
        core.hear(event);
    }
}
} // namespace

namespace backend {

const host::Nanoseconds longestBusy = 50 * millisecond;
const hostKeys::Host keyColumn = hostKeys::Host::window;

host::Nanoseconds clock() {
    return fake::backend().clock;
}

void hearEvents(HostCore& core) {
    hearDue(core);
}

void waitForEvents(HostCore& core, host::Nanoseconds wake) {
    fake::Backend& fake = fake::backend();
    // Both times are on the core's clock, as the wake is, so a test can subtract one from the
    // other even after a stretch stood still.
    fake.sleeps.push_back({host::now(), wake});
    // The core's clock may stand behind the backend's by the stretches stood still.
    const host::Nanoseconds behind = fake.clock - host::now();
    // The wake turned into the backend's time. With the backend at 1005 s and the core at 1002 s,
    // a wake at 1003 s is reached when the backend's clock shows 1006 s.
    host::Nanoseconds until = wake + behind;
    if (!fake.events.empty()) {
        // An event due before the wake ends the sleep early, at exactly its own time.
        until = std::min(until, fake.events.front().at);
    }
    // The clock moves forward only: a wake or an event already past leaves it where it stands.
    fake.clock = std::max(fake.clock, until);
    hearDue(core);
}

window::PictureRect picture() {
    // The picture starts at the window's corner and has the size of the grid, so a window position
    // in a test is the same position in the picture.
    return {0, 0, window::gridWidth, window::gridHeight};
}

// Shows nothing, but finds what a frame holds as a host does.
window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame) {
    // Kept from one call to the next, and so shared by the tests that run in one process.
    static window::FrameChanges changes;
    fake::backend().presents.push_back(host::now());
    return {true, window::startFrame(changes, platform, blinkVisible, wholeFrame).blinks};
}

void showPointer(bool, int) {}

void act(hostKeys::Action action) {
    fake::backend().acts.push_back(action);
}

void pauseSound(bool paused) {
    fake::backend().pauses.push_back(paused);
}

void soundingChanged(bool) {}
void keyWaitChanged(KeyWait) {}

bool pointerAvailable() {
    return true;
}

void makeTitleFilesDurable() {}

} // namespace backend
