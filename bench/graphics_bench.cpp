// The graphics screen's heavy work, each against a plain baseline timed in the same run: the flood
// fill of the whole screen against std::fill of a grid of the same size (goal: within 3 x), the
// landscape of 300 trees and 300 clouds and 5000 stars against the backdrop alone. Counters give
// the baseline's time and the ratio.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "scenery/scenery.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {
using Clock = std::chrono::steady_clock;
constexpr float skyColour = 9;
constexpr float groundColour = 10;
constexpr float treeColour = 2;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the subject in the benchmark's own loop, then the baseline as many times right
// after it, each on its own warm memory as in the game, and reports the baseline in
// microseconds and the ratio of the two.
void compare(benchmark::State& state, const std::function<void(int)>& subject,
             const std::function<void(int)>& baseline) {
    int iterations = 0;
    const auto subjectStart = Clock::now();
    for (auto _ : state) {
        subject(iterations++);
    }
    const auto baselineStart = Clock::now();
    for (int i = 0; i < iterations; ++i) {
        baseline(i);
    }
    const auto baselineEnd = Clock::now();
    if (iterations > 0) {
        const double baselineSeconds = seconds(baselineEnd - baselineStart);
        state.counters["baseline_us"] = baselineSeconds * 1e6 / iterations;
        state.counters["ratio"] = seconds(baselineStart - subjectStart) / baselineSeconds;
    }
}

// Every pixel painted: a border colour that is nowhere on the screen, and a paint colour
// that alternates so that each fill has the whole screen to paint again.
void floodFillWholeScreen(benchmark::State& state) {
    Platform platform;
    platform.display.enterGraphicsMode();
    GraphicsScreen::Pixels plain{};
    constexpr float absentBorder = 15;
    compare(
        state,
        [&](int i) {
            platform.graphics.floodFill(320, 240, static_cast<float>(1 + i % 2), absentBorder);
            benchmark::DoNotOptimize(platform.graphics.pixels().data());
        },
        [&](int i) {
            std::fill(plain.begin(), plain.end(), static_cast<std::uint8_t>(1 + i % 2));
            benchmark::DoNotOptimize(plain.data());
            benchmark::ClobberMemory();
        });
    if (platform.graphics.pixel(639, 479) == 0) {
        state.SkipWithError("the fill did not reach the corner");
    }
}
BENCHMARK(floodFillWholeScreen)->Unit(benchmark::kMicrosecond);

void drawBackdropAlone(Platform& platform) {
    drawBackdrop(platform, skyColour, groundColour);
    benchmark::DoNotOptimize(platform.graphics.pixels().data());
}

void sceneryOf300TreesAnd300Clouds(benchmark::State& state) {
    Platform platform;
    ScriptedHost host(platform);
    platform.display.enterGraphicsMode();
    compare(
        state,
        [&](int) {
            drawBackdrop(platform, skyColour, groundColour);
            drawTrees(platform, treeColour, 300);
            drawClouds(platform, 300);
            drawSunOrMoon(platform.graphics, 14);
            benchmark::DoNotOptimize(platform.graphics.pixels().data());
        },
        [&](int) { drawBackdropAlone(platform); });
}
BENCHMARK(sceneryOf300TreesAnd300Clouds)->Unit(benchmark::kMicrosecond);

void fiveThousandStars(benchmark::State& state) {
    Platform platform;
    ScriptedHost host(platform);
    platform.display.enterGraphicsMode();
    compare(
        state,
        [&](int) {
            drawBackdrop(platform, 1, 2);
            drawStars(platform, 5000);
            benchmark::DoNotOptimize(platform.graphics.pixels().data());
        },
        [&](int) { drawBackdropAlone(platform); });
}
BENCHMARK(fiveThousandStars)->Unit(benchmark::kMicrosecond);

} // namespace
