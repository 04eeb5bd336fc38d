// The game's looks at its input, counted in one sequence: every look of the keyboard at
// its queue and every mouse driver call that reaches the device. The count depends only
// on what the game did, never on the clock, so it names the place of an input in a run;
// a watcher (a recorder or a replayer) hears of each key the host queues and of each
// look just before it is made.
#pragma once
#include <cstdint>

struct Key;

// What a look reads: the keyboard's queue, the pointer's buttons and position (a status
// read), or only whether the pointer is there (a reset or a show).
enum class LookKind { keys, pointerStatus, pointerCall };

class InputWatcher {
public:
    // A key the host queued; it is first seen at the next look.
    virtual void keyArrived(const Key& key) = 0;
    // The look numbered `look` (from 0) is about to be made.
    virtual void beforeLook(std::uint64_t look, LookKind kind) = 0;

protected:
    InputWatcher() = default;
    InputWatcher(const InputWatcher&) = default;
    InputWatcher& operator=(const InputWatcher&) = default;
    ~InputWatcher() = default;
};

class InputLooks {
public:
    // One look: the watcher hears of it first.
    void look(LookKind kind) {
        if (watcher_ != nullptr) {
            watcher_->beforeLook(count_, kind);
        }
        ++count_;
    }
    void keyArrived(const Key& key) {
        if (watcher_ != nullptr) {
            watcher_->keyArrived(key);
        }
    }
    // The looks made so far.
    std::uint64_t count() const { return count_; }
    // One watcher at a time; nullptr for none.
    void watch(InputWatcher* watcher) { watcher_ = watcher; }
    InputWatcher* watcher() const { return watcher_; }

private:
    std::uint64_t count_ = 0;
    InputWatcher* watcher_ = nullptr;
};
