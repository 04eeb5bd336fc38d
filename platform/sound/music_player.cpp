// The music player: reads a string, queues its entries (waiting while the queue is
// full), starts the timer and, in the foreground, waits for the tune. The queue drains
// by the audio device's samples while the device asks for them, else by the clock.
#include "platform/sound/music_player.h"
#include "platform/sound/music_square_wave.h"
#include "platform/sound/music_string.h"
#include "platform/sound/music_timing.h"
#include "platform/sound/music_tone_queue.h"
#include <algorithm>
#include <mutex>

namespace {

constexpr host::Nanoseconds millisecond = 1'000'000;
constexpr host::Nanoseconds second = 1'000'000'000;
// How often play looks at the queue while it waits: longer than the shortest wait a host
// sleeps for (about a millisecond), so that a waiting tune really sleeps.
constexpr host::Nanoseconds queuePollInterval = 2 * millisecond;
// A device that has asked for no samples this long no longer drains the queue.
constexpr host::Nanoseconds deviceTimeout = 100 * millisecond;
// The clock never drains more than this at once (a host that stood still for hours).
constexpr host::Nanoseconds longestClockStep = 3600 * second;

constexpr int beepFrequency = 800;
constexpr std::int64_t beepSamples = music::sampleRate / 10;

music::QueuedEntry queuedEntry(const music::Entry& entry) {
    music::QueuedEntry queued;
    if (entry.kind == music::EntryKind::tone) {
        queued.divisor = static_cast<std::int32_t>(music::toneDivisor(entry.frequency));
    }
    queued.ticks = static_cast<std::int32_t>(music::ticksForUnits(entry.units));
    queued.gap = entry.kind == music::EntryKind::gap;
    return queued;
}

} // namespace

struct MusicPlayer::State {
    music::Settings settings; // the game thread's alone

    std::mutex mutex; // guards everything below
    music::ToneQueue queue;
    music::SquareWave tune;
    music::SquareWave beepTone;
    std::int64_t beepLeft = 0; // samples
    std::uint64_t renderCalls = 0;

    // Draining by the clock.
    bool clockStarted = false;
    host::Nanoseconds lastClock = 0;
    std::int64_t clockRemainder = 0; // parts of a sample, in ns x sampleRate
    std::uint64_t renderCallsSeen = 0;
    bool deviceSeen = false;
    host::Nanoseconds deviceSeenAt = 0;
};

MusicPlayer::MusicPlayer() : state_(std::make_unique<State>()) {}

MusicPlayer::~MusicPlayer() {
    stop();
}

void MusicPlayer::play(std::string_view musicString) {
    const std::vector<music::Entry> entries = music::readMusicString(musicString, state_->settings);
    advanceByClock(host::now());
    for (const music::Entry& entry : entries) {
        const music::QueuedEntry queued = queuedEntry(entry);
        for (;;) {
            {
                const std::lock_guard lock(state_->mutex);
                if (!state_->queue.full()) {
                    state_->queue.push(queued);
                    break;
                }
                state_->queue.startSounding();
            }
            host::waitUntil(host::now() + queuePollInterval);
        }
    }
    {
        const std::lock_guard lock(state_->mutex);
        state_->queue.startSounding();
    }
    if (state_->settings.mode == music::Mode::background) {
        return;
    }
    for (;;) {
        {
            const std::lock_guard lock(state_->mutex);
            if (state_->queue.tuneSounded()) {
                return;
            }
        }
        host::waitUntil(host::now() + queuePollInterval);
    }
}

void MusicPlayer::beep() {
    const std::lock_guard lock(state_->mutex);
    state_->beepLeft = beepSamples;
}

void MusicPlayer::stop() {
    const std::lock_guard lock(state_->mutex);
    state_->queue.clear();
    state_->beepLeft = 0;
}

void MusicPlayer::renderSamples(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const std::lock_guard lock(state_->mutex);
    State& s = *state_;
    ++s.renderCalls;
    std::int64_t done = 0;
    while (done < frames) {
        const music::Segment segment = s.queue.segment();
        const std::int64_t n = std::min<std::int64_t>(frames - done, segment.samplesLeft);
        s.tune.addTo(out + done, n, segment.divisor);
        s.queue.advance(n);
        done += n;
    }
    const std::int64_t beeping = std::min<std::int64_t>(frames, s.beepLeft);
    s.beepTone.addTo(out, beeping, static_cast<std::int32_t>(music::toneDivisor(beepFrequency)));
    s.beepTone.addTo(out + beeping, frames - beeping, 0);
    s.beepLeft -= beeping;
}

bool MusicPlayer::sounding() const {
    const std::lock_guard lock(state_->mutex);
    return state_->queue.sounding();
}

void MusicPlayer::advanceByClock(host::Nanoseconds now) {
    const std::lock_guard lock(state_->mutex);
    State& s = *state_;
    if (s.renderCalls != s.renderCallsSeen) {
        // The device is asking for samples: its own clock drains the queue.
        s.renderCallsSeen = s.renderCalls;
        s.deviceSeen = true;
        s.deviceSeenAt = now;
        s.clockStarted = true;
        s.lastClock = now;
        s.clockRemainder = 0;
        return;
    }
    if (!s.clockStarted) {
        s.clockStarted = true;
        s.lastClock = now;
        return;
    }
    if (s.deviceSeen && now - s.deviceSeenAt <= deviceTimeout) {
        return;
    }
    const host::Nanoseconds elapsed = std::min(now - s.lastClock, longestClockStep);
    if (elapsed <= 0) {
        return;
    }
    s.lastClock = now;
    const std::int64_t scaled = elapsed * music::sampleRate + s.clockRemainder;
    const std::int64_t samples = scaled / second;
    s.clockRemainder = scaled % second;
    s.queue.advance(samples);
    s.beepLeft = std::max<std::int64_t>(0, s.beepLeft - samples);
    if (samples > 0) {
        s.tune.silence();
        s.beepTone.silence();
    }
}
