// A timed run in the real window: busyWait of 100 000 passes against 1 s, then unhit
// targets crossing the screen at speed 4 with the CPU factor of a modern machine, and the
// program's CPU use meanwhile, against the nominal crossing of 32 frames of 4001 passes.
// Run it under a display.
#include "game/run_state.h"
#include "game/target_flight.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {
constexpr int targets = 5;
constexpr int longWaits = 5;
constexpr double nominalSeconds = 32 * 4001 * 10e-6;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

int main() {
    Platform platform;
    SdlHost host(platform);
    Run run(platform);
    run.cpuFactor = 1000;
    run.options = GameOptions{1000, 4, true, false, 5, 20};
    run.colours = dayColours;
    platform.mouse.reset();
    // The first presents of a new window take a while; let the pacing settle first.
    platform.pacer.busyWait(20'000);
    platform.pacer.busyWait(20'000);
    for (int wait = 0; wait < longWaits; ++wait) {
        const double start = wallSeconds();
        platform.pacer.busyWait(100'000);
        const double took = wallSeconds() - start;
        std::printf("busyWait of 100000 passes took %.4f s (%+.3f ms from 1 s)\n", took,
                    (took - 1) * 1000);
    }

    platform.display.enterGraphicsMode();
    drawLandscape(run);
    platform.music.play("MB"); // the miss tunes sound beside the flights

    double totalCrossing = 0;
    double worst = 0;
    const double cpuStart = cpuSeconds();
    const double wallStart = wallSeconds();
    for (int target = 0; target < targets; ++target) {
        launchTarget(run);
        const double start = wallSeconds();
        while (flyFrame(run) == FrameOutcome::flying) {
        }
        const double crossing = wallSeconds() - start;
        totalCrossing += crossing;
        const double off = (crossing - nominalSeconds) / nominalSeconds * 100;
        worst = std::max(worst, off < 0 ? -off : off);
        std::printf("target %d crossed in %.4f s (%+.2f %% of nominal %.4f s)\n", target + 1,
                    crossing, off, nominalSeconds);
    }
    const double cpuUsed = cpuSeconds() - cpuStart;
    const double wall = wallSeconds() - wallStart;
    std::printf("mean crossing %.4f s, worst %.2f %% from nominal; CPU %.1f %% of one core "
                "over %.2f s\n",
                totalCrossing / targets, worst, cpuUsed / wall * 100, wall);
    return 0;
}
