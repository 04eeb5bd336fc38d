// The sound that a host pulls: the tone queue that the music player fills, rendered as
// samples when an audio device asks for them, or drained by the clock when none does.
// It knows nothing of the device that asks nor of the player that fills it; both only
// call it. Every operation is safe from the game thread and the audio thread at once.
#pragma once
#include "platform/host.h"
#include "platform/sound/music_square_wave.h"
#include "platform/sound/music_timing.h"
#include "platform/sound/music_tone_queue.h"
#include <cstdint>
#include <mutex>

class SoundSource {
public:
    static constexpr int sampleRate = static_cast<int>(music::sampleRate);

    // Game thread: queues an entry, or returns false when the queue is full.
    bool queue(const music::QueuedEntry& entry);
    // Game thread: starts the timer on the queued entries unless it already runs.
    void startSounding();
    // Whether no note or rest of the queued tune waits or sounds any more.
    bool tuneSounded() const;
    // Whether the timer is still taking entries (a tune, or its last gap, is sounding).
    bool sounding() const;
    // Sounds the short beep of the line editing, beside any tune.
    void beep();
    // Empties the queue and silences it and the beep at once.
    void stop();

    // Audio thread: renders the next frames of sound and drains the queue by them.
    void renderSamples(float* out, int frames);
    // Game thread, from every host pump: drains the queue by the clock while no audio
    // device is asking for samples.
    void advanceByClock(host::Nanoseconds now);

private:
    mutable std::mutex mutex_; // guards everything below
    music::ToneQueue queue_;
    music::SquareWave tune_;
    music::SquareWave beepTone_;
    std::int64_t beepLeft_ = 0; // samples
    std::uint64_t renderCalls_ = 0;

    // Draining by the clock.
    bool clockStarted_ = false;
    host::Nanoseconds lastClock_ = 0;
    std::int64_t clockRemainder_ = 0; // parts of a sample, in ns x sampleRate
    std::uint64_t renderCallsSeen_ = 0;
    bool deviceSeen_ = false;
    host::Nanoseconds deviceSeenAt_ = 0;
};
