// The music player's audio path and the mouse's status read, each against a plain
// baseline timed in the same run: one second of sound through renderSamples (the hit
// tune over and over, so entries change often) against a naive square wave, and
// readStatus on the scripted host against copying the device's words.
#include "game/tunes.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/sound/music_timing.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int deviceBuffer = 1024;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the subject in the benchmark's loop, then the baseline as often, and reports
// the baseline's time per iteration and the ratio of the subject's time to it.
void againstBaseline(benchmark::State& state, const std::function<void()>& subject,
                     const std::function<void()>& baseline) {
    std::int64_t iterations = 0;
    const auto subjectStart = Clock::now();
    for (auto _ : state) {
        subject();
        ++iterations;
    }
    const auto baselineStart = Clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        baseline();
    }
    const auto baselineEnd = Clock::now();
    if (iterations > 0) {
        const double subjectSeconds = seconds(baselineStart - subjectStart);
        const double baselineSeconds = seconds(baselineEnd - baselineStart);
        state.counters["baseline_ns"] = baselineSeconds * 1e9 / static_cast<double>(iterations);
        state.counters["ratio_to_baseline"] = subjectSeconds / baselineSeconds;
        state.counters["per_item_ns"] = subjectSeconds * 1e9 / static_cast<double>(iterations);
    }
}

void renderOneSecond(benchmark::State& state) {
    Platform platform;
    ScriptedHost host(platform);
    MusicPlayer& music = platform.music;
    std::vector<float> out(SoundSource::sampleRate);
    double naivePhase = 0.0;
    const auto subject = [&] {
        for (int done = 0; done < SoundSource::sampleRate; done += deviceBuffer) {
            if (!music.sounding()) {
                music.play(hitTune);
            }
            const int frames = std::min(deviceBuffer, SoundSource::sampleRate - done);
            music.sound().renderSamples(out.data() + done, frames);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    };
    // A naive square wave at 82 Hz, in the same buffers, with no band-limiting.
    const auto baseline = [&] {
        const double step = music::toneFrequency(82) / SoundSource::sampleRate;
        for (int i = 0; i < SoundSource::sampleRate; ++i) {
            out[static_cast<std::size_t>(i)] = naivePhase < 0.5 ? 0.25f : -0.25f;
            naivePhase += step;
            naivePhase -= naivePhase >= 1.0 ? 1.0 : 0.0;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    };
    againstBaseline(state, subject, baseline);
    // Each iteration renders one second of sound: the real-time factor.
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(renderOneSecond)->Unit(benchmark::kMicrosecond);

void readStatus(benchmark::State& state) {
    Platform platform;
    ScriptedHost host(platform);
    Mouse& mouse = platform.mouse;
    mouse.reset();
    mouse.device = PointerDevice{1, 320, 240};
    const auto subject = [&] { benchmark::DoNotOptimize(mouse.readStatus()); };
    const auto baseline = [&] {
        const PointerDevice words = mouse.device;
        MouseState plain{static_cast<std::int16_t>((words.buttons & 1) != 0 ? -1 : 0),
                         static_cast<std::int16_t>((words.buttons & 2) != 0 ? -1 : 0), words.x,
                         words.y};
        benchmark::DoNotOptimize(plain);
    };
    againstBaseline(state, subject, baseline);
}
BENCHMARK(readStatus);

} // namespace
