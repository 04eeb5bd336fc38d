// The tone queue's ring of waiting entries and the timer that takes them by position.
#include "platform/sound/music_tone_queue.h"
#include "platform/sound/music_timing.h"

namespace music {

// Waiting entries sit in a circular array while current_ holds the one already taken out, so a
// full queue can have one more sounding. startSounding fixes origin_ and takes the first entry;
// from then on advance calls takeNext at each boundary it reaches, until nothing waits.
void ToneQueue::push(const QueuedEntry& entry) {
    if (full()) {
        return;
    }
    ring_[static_cast<std::size_t>((head_ + count_) % capacity)] = entry;
    ++count_;
}

void ToneQueue::startSounding() {
    if (sounding_ || count_ == 0) {
        return;
    }
    sounding_ = true;
    origin_ = position_;
    ticksTaken_ = 0;
    takeNext();
}

void ToneQueue::takeNext() {
    if (count_ == 0) {
        sounding_ = false;
        current_ = QueuedEntry{};
        return;
    }
    current_ = ring_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % capacity;
    --count_;
    ticksTaken_ += current_.ticks;
    // Converting the running total keeps the rounding from piling up: three one-tick entries end
    // 82, 164 and 247 samples after origin_, where three lengths rounded singly would reach only
    // 246.
    currentEnd_ = origin_ + sampleAtTick(ticksTaken_);
}

bool ToneQueue::tuneSounded() const {
    return count_ == 0 && (!sounding_ || current_.gap);
}

void ToneQueue::clear() {
    head_ = 0;
    count_ = 0;
    sounding_ = false;
    current_ = QueuedEntry{};
}

Segment ToneQueue::segment() const {
    if (!sounding_) {
        return Segment{};
    }
    return Segment{current_.divisor, currentEnd_ - position_};
}

void ToneQueue::advance(std::int64_t samples) {
    const std::int64_t target = position_ + samples;
    // One step can pass several short entries; takeNext clears sounding_ when none is left, which
    // ends the loop.
    while (sounding_ && currentEnd_ <= target) {
        position_ = currentEnd_;
        takeNext();
    }
    position_ = target;
}

} // namespace music
