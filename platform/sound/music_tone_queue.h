// The tone queue: at most 38 entries waiting behind the one that sounds, taken one
// after another by the timer as the playback position (samples at 48 kHz) passes their
// boundaries. Boundaries come from absolute tick counts since sounding began. Not
// locked itself: the sound source guards it.
#pragma once
#include <array>
#include <cstdint>
#include <limits>

namespace music {

// An entry as the timer takes it: the tone's timer divisor (0 for silence) and its ticks.
struct QueuedEntry {
    std::int32_t divisor = 0;
    std::int32_t ticks = 0;
    bool gap = false; // the silence after a note, which a foreground tune need not wait for
};

// What sounds at the playback position, and for how many samples yet.
struct Segment {
    std::int32_t divisor = 0; // 0: silence
    std::int64_t samplesLeft = std::numeric_limits<std::int64_t>::max();
};

class ToneQueue {
public:
    static constexpr int capacity = 38;

    // Game thread: appends an entry; only when the queue is not full.
    void push(const QueuedEntry& entry);
    bool full() const { return count_ == capacity; }
    int waiting() const { return count_; }
    // Starts the timer on the waiting entries unless it already runs.
    void startSounding();
    // No note or rest waits or sounds any more; a note's trailing gap may still run.
    bool tuneSounded() const;
    // Empties the queue and silences it at once.
    void clear();

    // The entry that sounds now, or silence until further notice.
    Segment segment() const;
    // Moves the playback position on, taking each entry whose boundary it passes.
    void advance(std::int64_t samples);

    bool sounding() const { return sounding_; }
    std::int64_t position() const { return position_; }

private:
    // Makes the oldest waiting entry the sounding one, or stops the timer.
    void takeNext();

    std::array<QueuedEntry, capacity> ring_{};
    int head_ = 0;
    int count_ = 0;
    bool sounding_ = false;
    QueuedEntry current_;
    std::int64_t position_ = 0;   // samples since the run began
    std::int64_t origin_ = 0;     // sample at which sounding began
    std::int64_t ticksTaken_ = 0; // ticks since origin_ to the end of the sounding entry
    std::int64_t currentEnd_ = 0; // sample at which the sounding entry ends
};

} // namespace music
