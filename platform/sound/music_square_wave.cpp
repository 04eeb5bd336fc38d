// The band-limited square wave: each edge of the naive wave is corrected over the
// sample before and the sample after it by the two-sample polyBLEP residual.
#include "platform/sound/music_square_wave.h"
#include "platform/sound/music_timing.h"

namespace music {
namespace {

// The residual of a unit step at phase 0, for a sample at phase t of the cycle.
double polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

} // namespace

void SquareWave::addTo(float* out, std::int64_t samples, std::int32_t divisor) {
    if (samples <= 0) {
        return;
    }
    if (divisor == 0) {
        if (sounding_) {
            // The step into silence falls on the first silent sample: half of it.
            out[0] += lastLevel_ * 0.5f;
            sounding_ = false;
        }
        return;
    }
    if (divisor != divisor_) {
        divisor_ = divisor;
        step_ = static_cast<double>(timerClock) / static_cast<double>(divisor) /
                static_cast<double>(sampleRate);
    }
    std::int64_t i = 0;
    if (!sounding_) {
        // Out of silence the wave rises from 0, not from its low level: half an edge.
        sounding_ = true;
        out[0] += amplitude * 0.5f;
        phase_ = step_;
        i = 1;
    }
    const double dt = step_;
    double phase = phase_;
    for (; i < samples; ++i) {
        double falling = phase + 0.5;
        if (falling >= 1.0) {
            falling -= 1.0;
        }
        const double level =
            (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(falling, dt);
        out[i] += static_cast<float>(level) * amplitude;
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
        }
    }
    phase_ = phase;
    lastLevel_ = (phase < 0.5 ? amplitude : -amplitude);
}

} // namespace music
