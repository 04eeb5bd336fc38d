// The sound source: the queue and the two square waves under one lock, rendered by the
// device's samples while the device asks for them, else drained by the clock.
#include "platform/sound/sound_source.h"
#include <algorithm>

namespace {
constexpr host::Nanoseconds millisecond = 1'000'000;
constexpr host::Nanoseconds second = 1'000'000'000;
// A device that has asked for no samples this long no longer drains the queue.
constexpr host::Nanoseconds deviceTimeout = 100 * millisecond;
// The clock never drains more than this at once (a host that stood still for hours).
constexpr host::Nanoseconds longestClockStep = 3600 * second;

constexpr int beepFrequency = 800;
constexpr std::int64_t beepSamples = music::sampleRate / 10;
} // namespace

bool SoundSource::queue(const music::QueuedEntry& entry) {
    const std::lock_guard lock(mutex_);
    if (queue_.full()) {
        return false;
    }
    queue_.push(entry);
    return true;
}

void SoundSource::startSounding() {
    const std::lock_guard lock(mutex_);
    queue_.startSounding();
}

bool SoundSource::tuneSounded() const {
    const std::lock_guard lock(mutex_);
    return queue_.tuneSounded();
}

bool SoundSource::sounding() const {
    const std::lock_guard lock(mutex_);
    return queue_.sounding();
}

void SoundSource::beep() {
    const std::lock_guard lock(mutex_);
    beepLeft_ = beepSamples;
}

void SoundSource::stop() {
    const std::lock_guard lock(mutex_);
    queue_.clear();
    beepLeft_ = 0;
}

void SoundSource::renderSamples(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const std::lock_guard lock(mutex_);
    ++renderCalls_;
    std::int64_t done = 0;
    while (done < frames) {
        const music::Segment segment = queue_.segment();
        const std::int64_t n = std::min<std::int64_t>(frames - done, segment.samplesLeft);
        tune_.addTo(out + done, n, segment.divisor);
        queue_.advance(n);
        done += n;
    }
    const std::int64_t beeping = std::min<std::int64_t>(frames, beepLeft_);
    beepTone_.addTo(out, beeping, static_cast<std::int32_t>(music::toneDivisor(beepFrequency)));
    beepTone_.addTo(out + beeping, frames - beeping, 0);
    beepLeft_ -= beeping;
}

void SoundSource::advanceByClock(host::Nanoseconds now) {
    const std::lock_guard lock(mutex_);
    if (renderCalls_ != renderCallsSeen_) {
        // The device is asking for samples: its own clock drains the queue.
        renderCallsSeen_ = renderCalls_;
        deviceSeen_ = true;
        deviceSeenAt_ = now;
        clockStarted_ = true;
        lastClock_ = now;
        clockRemainder_ = 0;
        return;
    }
    if (!clockStarted_) {
        clockStarted_ = true;
        lastClock_ = now;
        return;
    }
    if (deviceSeen_ && now - deviceSeenAt_ <= deviceTimeout) {
        return;
    }
    const host::Nanoseconds elapsed = std::min(now - lastClock_, longestClockStep);
    if (elapsed <= 0) {
        return;
    }
    lastClock_ = now;
    const std::int64_t scaled = elapsed * music::sampleRate + clockRemainder_;
    const std::int64_t samples = scaled / second;
    clockRemainder_ = scaled % second;
    queue_.advance(samples);
    beepLeft_ = std::max<std::int64_t>(0, beepLeft_ - samples);
    if (samples > 0) {
        tune_.silence();
        beepTone_.silence();
    }
}
