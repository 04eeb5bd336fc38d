// The scripted host: waits move the virtual clock, scripted keys and pointer states are
// delivered as the game reaches them, and the music queue drains by the virtual clock.
#include "platform/scripted/scripted_host.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/recording/recorder.h"
#include "platform/recording/replayer.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
ScriptedHost* current = nullptr;

ScriptedHost& active() {
    if (current == nullptr) {
        throw ScriptExhausted("no scripted host is open");
    }
    return *current;
}
} // namespace

ScriptedHost::ScriptedHost(Platform& platform) : platform_(platform) {
    if (current != nullptr) {
        throw std::logic_error("a scripted host is already open");
    }
    current = this;
}

ScriptedHost::~ScriptedHost() {
    platform_.music.stop();
    current = nullptr;
}

void ScriptedHost::type(std::string_view characters) {
    for (const char c : characters) {
        key(Key{static_cast<std::uint8_t>(c), 0});
    }
}

void ScriptedHost::typeLine(std::string_view line) {
    type(line);
    type("\r");
}

void ScriptedHost::key(Key key) {
    Event event;
    event.key = key;
    inOrder_.push_back(event);
}

void ScriptedHost::keyAt(host::Nanoseconds at, Key key) {
    Event event;
    event.at = at;
    event.key = key;
    timed_.insert(std::upper_bound(timed_.begin(), timed_.end(), event,
                                   [](const Event& a, const Event& b) { return a.at < b.at; }),
                  event);
}

void ScriptedHost::pointerAt(host::Nanoseconds at, PointerDevice state) {
    Event event;
    event.at = at;
    event.isKey = false;
    event.pointer = state;
    timed_.insert(std::upper_bound(timed_.begin(), timed_.end(), event,
                                   [](const Event& a, const Event& b) { return a.at < b.at; }),
                  event);
}

void ScriptedHost::quitAt(host::Nanoseconds at) {
    quitAt_ = at;
}

void ScriptedHost::requestQuit() {
    quitPending_ = true;
}

void ScriptedHost::quitAfterDrawings(std::uint64_t drawings) {
    drawingsBeforeQuit_ = drawings;
}

void ScriptedHost::recordInto(recording::Recorder& recorder) {
    session_ = &recorder;
}

void ScriptedHost::replayFrom(recording::Replayer& replayer) {
    session_ = &replayer;
    const recording::HostAbilities& recorded = replayer.header().abilities;
    pointerPresent = recorded.pointer;
    graphicsModeAvailable = recorded.graphicsMode;
    blinkAvailable = recorded.blink;
}

recording::HostAbilities ScriptedHost::abilities() const {
    return recording::HostAbilities{pointerPresent, graphicsModeAvailable, blinkAvailable};
}

void ScriptedHost::noticeQuit() {
    if (session_ != nullptr && session_->stopNow()) {
        quitPending_ = true;
    }
    if (!quitPending_) {
        return;
    }
    if (session_ != nullptr) {
        session_->quitting();
    }
    if (!quitNotice_) {
        quitNotice_ = QuitNotice{now_, platform_.graphics.generation(), platform_.text.generation(),
                                 platform_.music.sounding()};
    }
    throw QuitRequest{};
}

void ScriptedHost::loseDisplay() {
    if (const std::function<void()>* store = std::exchange(suddenEndStore_, nullptr)) {
        (*store)();
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void ScriptedHost::deliver(const Event& event) {
    if (event.isKey) {
        platform_.keyboard.pushKey(event.key);
    } else {
        platform_.mouse.device = event.pointer;
    }
    lastDelivery_ = now_;
}

void ScriptedHost::deliverDueEvents() {
    while (!timed_.empty() && timed_.front().at <= now_) {
        const Event event = timed_.front();
        timed_.pop_front();
        deliver(event);
    }
}

void ScriptedHost::advanceTo(host::Nanoseconds t) {
    if (quitAt_ && *quitAt_ <= t) {
        // A wait that spans the quit ends at it, as the window wakes for its event.
        t = *quitAt_;
        quitAt_.reset();
        quitPending_ = true;
    }
    if (t > now_) {
        now_ = t;
    }
    if (now_ > timeLimit) {
        throw ScriptExhausted("the game ran past the test's time limit");
    }
    deliverDueEvents();
    renderSoundTo(now_);
    platform_.music.sound().advanceByClock(now_);
}

void ScriptedHost::waitUntil(host::Nanoseconds deadline) {
    recordWait(deadline);
    advanceTo(deadline > now_ ? deadline + lateWake : deadline);
    poll();
}

void ScriptedHost::waitForInput() {
    if (steer) {
        steer(platform_);
    }
    noticeQuit();
    if (platform_.keyboard.hasKey()) {
        return;
    }
    if (session_ != nullptr && !session_->takesPlayersInput()) {
        // The recorded key comes at its look; the clock runs on to when it came.
        if (const std::optional<host::Nanoseconds> due = session_->waitingForInput()) {
            advanceTo(*due);
        }
        noticeQuit();
        return;
    }
    if (!inOrder_.empty()) {
        const Event event = inOrder_.front();
        inOrder_.pop_front();
        deliver(event);
        return;
    }
    // Nothing typed in order: let time run to the next timed event or the quit.
    while (!platform_.keyboard.hasKey() && (!timed_.empty() || quitAt_)) {
        advanceTo(timed_.empty() ? *quitAt_
                  : quitAt_      ? std::min(*quitAt_, timed_.front().at)
                                 : timed_.front().at);
        noticeQuit();
    }
    if (!platform_.keyboard.hasKey()) {
        throw ScriptExhausted("the game waits for a key and the script has none left");
    }
}

void ScriptedHost::poll() {
    deliverDueEvents();
    // A game that has polled for a key since the last pump, and found none, is waiting
    // for one: after a while the next key typed in order arrives.
    const bool polling = emptyKeyPolls_ != seenEmptyPolls_;
    seenEmptyPolls_ = emptyKeyPolls_;
    if (polling && !inOrder_.empty() && !platform_.keyboard.hasKey() &&
        now_ >= lastDelivery_ + pollPatience) {
        const Event event = inOrder_.front();
        inOrder_.pop_front();
        deliver(event);
    }
    if (steer) {
        steer(platform_);
    }
    noticeQuit();
}

void ScriptedHost::drawn() {
    if (drawingsBeforeQuit_ > 0 && --drawingsBeforeQuit_ == 0) {
        quitPending_ = true;
    }
    noticeQuit();
}

host::LocalTime ScriptedHost::localTime() {
    return session_ != nullptr ? session_->localTime(timeOfDay()) : timeOfDay();
}

host::LocalTime ScriptedHost::timeOfDay() const {
    const host::Nanoseconds start =
        ((startOfDay.hours * 60LL + startOfDay.minutes) * 60 + startOfDay.seconds) * second +
        startOfDay.hundredths * (second / 100);
    const host::Nanoseconds day = 24LL * 3600 * second;
    const host::Nanoseconds t = (start + now_) % day;
    host::LocalTime local;
    local.hundredths = static_cast<int>(t / (second / 100) % 100);
    local.seconds = static_cast<int>(t / second % 60);
    local.minutes = static_cast<int>(t / (60 * second) % 60);
    local.hours = static_cast<int>(t / (3600 * second));
    return local;
}

// ---- What the display and the devices can do, and what the services ask of them ----
void ScriptedHost::pollKeys() {
    poll();
    // pollKey looks at the queue right after this and finds it as it is now.
    if (!platform_.keyboard.hasKey()) {
        ++emptyKeyPolls_;
    }
}

void ScriptedHost::beep() {
    ++beeps_;
    platform_.music.beep();
}

bool ScriptedHost::pointerAvailable() {
    if (pointerPresent) {
        ++pointerCalls_;
    }
    return pointerPresent;
}

namespace host {
void pollKeys() {
    active().pollKeys();
}
void beep() {
    if (current != nullptr) {
        current->beep();
    }
}
// Without a scripted host the display can do everything, as drawing tests expect.
bool graphicsModeAvailable() {
    return current == nullptr || current->graphicsModeAvailable;
}
bool blinkAvailable() {
    return current == nullptr || current->blinkAvailable;
}
} // namespace host
// ---- end of the display and devices ----

namespace host {
Nanoseconds now() {
    return active().now();
}
void waitUntil(Nanoseconds deadline) {
    active().waitUntil(deadline);
}
void waitForInput() {
    active().waitForInput();
}
void poll() {
    active().poll();
}
void drawn() {
    if (current != nullptr) {
        current->drawn();
    }
}
LocalTime localTime() {
    return active().localTime();
}
bool pointerAvailable() {
    return active().pointerAvailable();
}

void makeTitleFilesDurable() {
    if (current != nullptr && current->makeTitleFilesDurable) {
        current->makeTitleFilesDurable();
    }
}
void holdStoreForSuddenEnd(const std::function<void()>* store) {
    if (current != nullptr) {
        current->holdStoreForSuddenEnd(store);
    }
}
} // namespace host
