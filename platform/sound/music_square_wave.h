// The speaker's sound as samples: a square wave at the timer's frequency, band-limited
// with polynomial steps (polyBLEP) so that high notes do not alias, at about -12 dBFS.
// The phase runs on from one tone to the next; a tone after silence starts on a rising
// edge, and the steps into and out of silence are smoothed like the wave's own edges.
#pragma once
#include <cstdint>

namespace music {

class SquareWave {
public:
    static constexpr float amplitude = 0.25f; // about -12 dBFS

    // Adds the next samples of the tone with this timer divisor (0: silence) to out.
    void addTo(float* out, std::int64_t samples, std::int32_t divisor);
    // Forgets the tone: the next tone starts on a fresh edge.
    void silence() { sounding_ = false; }

private:
    double phase_ = 0.0; // 0 to 1; the wave rises at 0 and falls at one half
    std::int32_t divisor_ = 0;
    double step_ = 0.0; // phase advance per sample
    bool sounding_ = false;
    float lastLevel_ = 0.0f; // the level where the last sample left the wave
};

} // namespace music
