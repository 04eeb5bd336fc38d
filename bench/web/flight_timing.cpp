// A timed run on the web host, in the browser: busyWait of 100 000 passes against 1 s,
// then unhit targets crossing the screen at speed 4 with the CPU factor of a modern
// machine, against the nominal crossing of 32 frames of 4001 passes. Prints to the
// browser's console; bench/web_bench.sh loads its page and reads the lines.
#include "game/run_state.h"
#include "game/target_flight.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"
#include "scenery/scenery.h"
#include <algorithm>
#include <cstdio>

namespace {
constexpr int targets = 5;
constexpr int longWaits = 3;
constexpr double nominalSeconds = 32 * 4001 * 10e-6;

double seconds() {
    return static_cast<double>(host::now()) * 1e-9;
}
} // namespace

int main() {
    Platform platform;
    WebHost host(platform);
    Run run(platform);
    run.cpuFactor = 1000;
    run.options = GameOptions{1000, 4, true, false, 5, 20};
    run.colours = dayColours;
    platform.mouse.reset();
    platform.pacer.busyWait(20'000);
    for (int wait = 0; wait < longWaits; ++wait) {
        const double start = seconds();
        platform.pacer.busyWait(100'000);
        const double took = seconds() - start;
        std::printf("busyWait of 100000 passes took %.4f s (%+.3f ms from 1 s)\n", took,
                    (took - 1) * 1000);
    }

    platform.display.enterGraphicsMode();
    drawBackdrop(platform, run.colours.skyColour, run.colours.groundColour);
    drawTrees(platform, run.colours.treeColour, run.options.treeCount);
    drawClouds(platform, run.options.cloudOrStarCount);
    platform.music.play("MB");       // the miss tunes sound beside the flights
    platform.pacer.busyWait(20'000); // the drawing's time is not taken from the first flight

    double totalCrossing = 0;
    double worst = 0;
    for (int target = 0; target < targets; ++target) {
        launchTarget(run);
        const double start = seconds();
        while (flyFrame(run) == FrameOutcome::flying) {
        }
        const double crossing = seconds() - start;
        totalCrossing += crossing;
        const double off = (crossing - nominalSeconds) / nominalSeconds * 100;
        worst = std::max(worst, off < 0 ? -off : off);
        std::printf("target %d crossed in %.4f s (%+.2f %% of nominal %.4f s)\n", target + 1,
                    crossing, off, nominalSeconds);
    }
    std::printf("mean crossing %.4f s, worst %.2f %% from nominal\n", totalCrossing / targets,
                worst);
    std::printf("flight timing done\n");
    return 0;
}
