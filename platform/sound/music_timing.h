// The clocks of the music: units of a note, ticks of the queue's timer (the PC timer
// clock divided by 2048) and samples of the audio stream, converted from absolute tick
// counts in 64-bit integers so that no rounding adds up over a tune.
#pragma once
#include <cstdint>

namespace music {

constexpr std::int64_t timerClock = 1'193'180; // Hz, the PC's programmable interval timer
constexpr std::int64_t timerDivisor = 2048;    // the queue's timer: about 582.6 ticks a second
constexpr std::int64_t sampleRate = 48'000;

// A duration of u units lasts u + u/2 ticks.
constexpr std::int64_t ticksForUnits(std::int64_t units) {
    return units + units / 2;
}

// The sample at which a tick count, counted from the start of sounding, falls.
constexpr std::int64_t sampleAtTick(std::int64_t ticks) {
    return ticks * sampleRate * timerDivisor / timerClock;
}

// The timer's divisor for a note frequency in Hz; the tone sounds at timerClock / divisor.
constexpr std::int64_t toneDivisor(int frequency) {
    return timerClock / frequency;
}

// The frequency the speaker actually plays for a note frequency in Hz.
constexpr double toneFrequency(int frequency) {
    return static_cast<double>(timerClock) / static_cast<double>(toneDivisor(frequency));
}

} // namespace music
