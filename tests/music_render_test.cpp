// The sound itself: tunes rendered through renderSamples, measured as a listener's tool
// would (runs of sound between silences, zero crossings, spectrum), and the hand-over
// between the audio device's sample clock and the monotonic clock.
#include "game/tunes.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/sound/music_square_wave.h"
#include "platform/sound/music_timing.h"
#include "tests/sound_support.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int deviceBuffer = 512;

// Renders the given number of samples in device-sized buffers.
std::vector<float> render(MusicPlayer& music, std::int64_t samples) {
    std::vector<float> out(static_cast<std::size_t>(samples));
    for (std::int64_t done = 0; done < samples; done += deviceBuffer) {
        const int frames = static_cast<int>(std::min<std::int64_t>(deviceBuffer, samples - done));
        music.sound().renderSamples(out.data() + done, frames);
    }
    return out;
}

// Power of one frequency in a stretch of samples (Goertzel).
double powerAt(const std::vector<float>& s, std::int64_t start, std::int64_t length, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / music::sampleRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::int64_t i = start; i < start + length; ++i) {
        const double s0 = s[static_cast<std::size_t>(i)] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

class MusicRenderTest : public ::testing::Test {
protected:
    Platform platform;
    ScriptedHost host{platform};
    MusicPlayer& music = platform.music;
};

TEST_F(MusicRenderTest, TheHitTuneSoundsSevenTonesOf21UnitsAtTheTimerFrequencies) {
    music.play(hitTune);
    const std::vector<float> samples = render(music, music::sampleRate / 2);
    const std::vector<ToneRun> runs = toneRuns(samples);
    const int hertz[] = {82, 87, 98, 82, 87, 73, 65};
    ASSERT_EQ(runs.size(), 7u);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const std::int64_t begin = music::sampleAtTick(35 * static_cast<std::int64_t>(k));
        const std::int64_t end = music::sampleAtTick(35 * static_cast<std::int64_t>(k) + 31);
        EXPECT_EQ(runs[k].start, begin) << "note " << k;
        // The step into silence takes one sample beside the 31 ticks of tone.
        EXPECT_EQ(runs[k].length, end - begin + 1) << "note " << k;
        EXPECT_NEAR(runs[k].hertz, music::toneFrequency(hertz[k]), 0.05) << "note " << k;
    }
    EXPECT_FALSE(music.sounding());
}

TEST_F(MusicRenderTest, TheOpeningTuneSounds27TonesThatEndOnTheirTickBoundaries) {
    music.play("MB");
    music.play(openingTune);
    // The queue was full: play drained its first entries by the clock, as without a
    // device; from here the device's samples drain it.
    const std::vector<float> samples = render(music, 7 * music::sampleRate);
    const std::vector<ToneRun> runs = toneRuns(samples);
    ASSERT_EQ(runs.size(), 27u - 8u); // the first eight notes sounded on the clock
    const std::int64_t lastEnd = runs.back().start + runs.back().length;
    // Everything rendered after the return: the last tone ends 37 ticks before the end.
    const std::int64_t position =
        music::sampleAtTick(3523 - 37) - host.now() * music::sampleRate / ScriptedHost::second;
    EXPECT_NEAR(static_cast<double>(lastEnd), static_cast<double>(position), 50.0);
    EXPECT_NEAR(runs.back().hertz, music::toneFrequency(523), 0.1);
}

TEST_F(MusicRenderTest, TheWaveIsASquareAtAQuarterOfFullScaleWithSmoothedEdges) {
    music.play("MBMLO2A1"); // 440 Hz for 1200 ticks, about 2 s
    const std::vector<float> low = render(music, music::sampleRate);
    double sumSquares = 0.0;
    float peak = 0.0f;
    for (const float x : low) {
        sumSquares += static_cast<double>(x) * x;
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_LE(peak, music::SquareWave::amplitude * 1.0001f);
    const double rms = std::sqrt(sumSquares / static_cast<double>(low.size()));
    EXPECT_NEAR(20.0 * std::log10(rms), -12.0, 0.5);
    music.stop();

    music.play("O6B1"); // 7902 Hz, where a plain square would alias badly
    const std::vector<float> samples = render(music, music::sampleRate);

    // The fifth harmonic folds back to 48000 - 5f: a plain square puts it 14 dB under
    // the fundamental; the band-limited wave keeps it far lower.
    const double f = music::toneFrequency(7902);
    const std::int64_t from = 1000;
    const std::int64_t n = 24'000;
    const double fundamental = powerAt(samples, from, n, f);
    const double alias = powerAt(samples, from, n, music::sampleRate - 5 * f);
    const double aliasDecibels = 10.0 * std::log10(alias / fundamental);
    EXPECT_LT(aliasDecibels, -30.0);
}

TEST_F(MusicRenderTest, TonesOfTheSameFrequencyJoinWithoutABreakInThePhase) {
    music.play("MBMLO3CC");
    const std::vector<float> twoQuarters = render(music, music::sampleRate);
    music.stop();
    render(music, deviceBuffer);
    music.play("O3C2");
    const std::vector<float> oneHalf = render(music, music::sampleRate);
    // 300 + 300 ticks and 600 ticks are the same samples, edge for edge.
    EXPECT_EQ(twoQuarters, oneHalf);
    EXPECT_EQ(toneRuns(oneHalf).size(), 1u);
}

TEST_F(MusicRenderTest, StopSilencesFromTheNextSampleOn) {
    music.play("MBO3L1CDE");
    render(music, 3000);
    music.stop();
    const std::vector<float> after = render(music, 2000);
    // The first sample takes the half step down to silence; then nothing.
    EXPECT_TRUE(std::all_of(after.begin() + 1, after.end(), [](float x) { return x == 0.0f; }));
}

TEST_F(MusicRenderTest, TheBeepIsATenthOfASecondNear800HertzBesideTheQueue) {
    music.beep();
    const std::vector<ToneRun> alone = toneRuns(render(music, music::sampleRate / 2));
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(static_cast<double>(alone[0].length), music::sampleRate / 10, 2);
    EXPECT_NEAR(alone[0].hertz, 800.0, 1.0);

    // Beside a tune the beep is added to it and leaves the tune as it was.
    music.play("MBO0L16CD");
    const std::vector<float> tune = render(music, music::sampleRate / 2);
    music.play("O0L16CD");
    music.beep();
    const std::vector<float> mixed = render(music, music::sampleRate / 2);
    music.beep();
    const std::vector<float> beep = render(music, music::sampleRate / 2);
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        ASSERT_NEAR(mixed[i], tune[i] + beep[i], 1e-6f) << "sample " << i;
    }
}

TEST_F(MusicRenderTest, TheClockDrainsOnlyWhileTheDeviceAsksForNoSamples) {
    constexpr host::Nanoseconds step = 20 * ScriptedHost::millisecond;
    music.play("MBO0L1C"); // 800 units, 1200 ticks: about 2.06 s
    // A device that asks for a few samples every 20 ms keeps the queue to its own
    // clock: ten virtual seconds pass and the note still sounds.
    float buffer[deviceBuffer];
    for (host::Nanoseconds t = step; t <= 10 * ScriptedHost::second; t += step) {
        music.sound().renderSamples(buffer, 8);
        host.waitUntil(t);
    }
    EXPECT_TRUE(music.sounding());
    // A device that stops asking: after a short while the clock takes over, counting the
    // time since the device's last request.
    const host::Nanoseconds stalled = host.now();
    const std::int64_t rendered = 500 * 8; // samples the device has drained
    const host::Nanoseconds left =
        music::sampleAtTick(1200) * ScriptedHost::second / music::sampleRate -
        rendered * ScriptedHost::second / music::sampleRate;
    host.waitUntil(stalled + left - 5 * ScriptedHost::millisecond);
    EXPECT_TRUE(music.sounding());
    host.waitUntil(stalled + left + 5 * ScriptedHost::millisecond);
    EXPECT_FALSE(music.sounding());
}

} // namespace
