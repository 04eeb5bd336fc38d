// The scripted host of the tests: a virtual clock that waits advance at once, keys and
// pointer moves given in order or at virtual times, and a steering hook that can move
// the pointer from the run's state, and quits (or the display's loss) asked for at a
// moment of the test's choosing. A blocking read with no script left throws
// ScriptExhausted, so no test can hang. It can pretend a display without the graphics
// mode or blinking colours, counts the key polls, beeps and pointer calls it sees, and
// lets a test stand for the storage of the title files. A run on it can be recorded, and
// a recording replayed on it in place of a script.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

struct Platform;
namespace recording {
class Recorder;
class Replayer;
class Session;
struct HostAbilities;
} // namespace recording

struct ScriptExhausted : std::logic_error {
    using std::logic_error::logic_error;
};

class ScriptedHost {
public:
    static constexpr host::Nanoseconds millisecond = 1'000'000;
    static constexpr host::Nanoseconds second = 1'000'000'000;

    // Becomes the host of the run on this platform until destroyed; one at a time.
    explicit ScriptedHost(Platform& platform);
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Keys typed in order: each is queued when the game waits for a key with an empty
    // queue, or, while the game polls for keys (as the star frame does) and lets time
    // pass, once pollPatience has passed since the previous delivery. "\r" is Enter, "\b"
    // Backspace, "\x1b" Esc.
    void type(std::string_view characters);
    void typeLine(std::string_view line); // the characters, then Enter
    void key(Key key);
    // A key queued when the virtual clock reaches the time (absolute, from 0).
    void keyAt(host::Nanoseconds at, Key key);
    // The pointer set to this state when the virtual clock reaches the time.
    void pointerAt(host::Nanoseconds at, PointerDevice state);

    // Called at every pump (before the mouse is read) and whenever the game waits for a
    // key: tests may move the pointer or look at the screens here.
    std::function<void(Platform&)> steer;
    // Whether the run has a pointing device.
    bool pointerPresent = true;
    // The local time at virtual time 0; the time of day advances with the virtual clock.
    host::LocalTime startOfDay{12, 0, 0, 0};
    // How long a polling game waits before the next in-order key arrives.
    host::Nanoseconds pollPatience = second;
    // Every wait that has time to run ends this much after its deadline, as on a busy
    // machine: what the game does must not change, only when.
    host::Nanoseconds lateWake = 0;
    // A game that runs this long in virtual time without finishing fails the test.
    host::Nanoseconds timeLimit = 24 * 3600 * second;

    // A quit, as the close button or a signal asks for one: when the virtual clock reaches
    // the time, at once (from the steering hook), or at the drawing operation this many
    // drawings from now. The game is told at its next host call, as the window tells it.
    void quitAt(host::Nanoseconds at);
    void requestQuit();
    void quitAfterDrawings(std::uint64_t drawings);
    // Where the game stood when it was told to quit, so a test can tell that nothing was
    // shown after it and that the sound stopped.
    struct QuitNotice {
        host::Nanoseconds at = 0;
        std::uint64_t graphicsGeneration = 0;
        std::uint64_t textGeneration = 0;
        bool sounding = false;
    };
    const std::optional<QuitNotice>& quitNotice() const { return quitNotice_; }
    // The display goes away, as the window's X server may: the store the game holds for
    // an end without unwinding is made, and the process ends at once with status 0, as
    // the window's program does. Only for a test's child process.
    [[noreturn]] void loseDisplay();
    void holdStoreForSuddenEnd(const std::function<void()>* store) { suddenEndStore_ = store; }

    // ---- The record of waits and of the sound ----
    // From recordWaits() on, every wait the game asks the host for (busyWait, a tune's
    // wait, the star frame's pacing), in order: when it began and how far ahead its
    // deadline lay. Off until asked for, so that long runs hold no growing record.
    struct Wait {
        host::Nanoseconds at = 0;
        host::Nanoseconds length = 0;
        // The length in busyWait passes of 10 microseconds.
        double passes() const;
    };
    void recordWaits();
    const std::vector<Wait>& waits() const { return waits_; }
    // From now on the host asks the music player for its samples as an audio device
    // would, and keeps them (48 kHz mono, from the moment of this call).
    void recordSound();
    const std::vector<float>& sound() const { return sound_; }
    // ---- End of the record ----

    // ---- Recording and replay ----
    // The run is recorded: the recorder hears the host's answers for the time of day and
    // its quits. The recorder must outlive the run.
    void recordInto(recording::Recorder& recorder);
    // The run's input comes from the recording alone, and the display and devices can do
    // what the recorded host's could; the host waits for a key until the recorded one is
    // due and quits where the replayer says.
    void replayFrom(recording::Replayer& replayer);
    recording::HostAbilities abilities() const;
    // ---- End of recording and replay ----

    host::Nanoseconds now() const { return now_; }
    bool scriptLeft() const { return !inOrder_.empty() || !timed_.empty(); }

    // Host operations, called through platform/host.h.
    void waitUntil(host::Nanoseconds deadline);
    void waitForInput();
    void poll();
    void drawn();
    host::LocalTime localTime();

    // ---- What the display and the devices can do, and what the services ask of them ----
    // A display without the 640 x 480 mode, or a text screen without blinking colours.
    bool graphicsModeAvailable = true;
    bool blinkAvailable = true;
    // How many times pollKey found no key, how many beeps the keyboard sounded, and how
    // many mouse driver calls reached the pointing device.
    std::uint64_t emptyKeyPolls() const { return emptyKeyPolls_; }
    std::uint64_t beeps() const { return beeps_; }
    std::uint64_t pointerCalls() const { return pointerCalls_; }
    // Host operations, called through platform/host.h.
    void pollKeys();
    void beep();
    bool pointerAvailable();
    // ---- end of the display and devices ----

    // ---- The storage of the title files ----
    // Called each time the file service asks that the title files' changes be made to
    // last, as the browser's storage is asked; it may throw PlatformError, as a storage
    // that is full does. A file service without a scripted host asks nobody.
    std::function<void()> makeTitleFilesDurable;
    // ---- end of the storage ----

private:
    struct Event {
        host::Nanoseconds at = 0;
        bool isKey = true;
        Key key;
        PointerDevice pointer;
    };
    void advanceTo(host::Nanoseconds t);
    host::LocalTime timeOfDay() const;
    void deliver(const Event& event);
    void deliverDueEvents();
    // Tells the game of a pending quit: records the moment and throws QuitRequest.
    void noticeQuit();

    Platform& platform_;
    host::Nanoseconds now_ = 0;
    host::Nanoseconds lastDelivery_ = 0;
    std::uint64_t seenEmptyPolls_ = 0;
    std::uint64_t emptyKeyPolls_ = 0;
    std::uint64_t beeps_ = 0;
    std::uint64_t pointerCalls_ = 0;
    std::deque<Event> inOrder_;
    std::deque<Event> timed_; // kept sorted by time
    std::optional<host::Nanoseconds> quitAt_;
    std::uint64_t drawingsBeforeQuit_ = 0;
    bool quitPending_ = false;
    std::optional<QuitNotice> quitNotice_;
    recording::Session* session_ = nullptr;
    const std::function<void()>* suddenEndStore_ = nullptr;

    void recordWait(host::Nanoseconds deadline);
    void renderSoundTo(host::Nanoseconds t);
    bool recordingWaits_ = false;
    std::vector<Wait> waits_;
    bool recordingSound_ = false;
    host::Nanoseconds soundStart_ = 0;
    std::vector<float> sound_;
};
