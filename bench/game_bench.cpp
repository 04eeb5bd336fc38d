// One whole 10-target game on the scripted host's virtual clock (landscape, opening
// tune, flights, explosions, results), against drawing the landscape alone.
#include "game/run_state.h"
#include "game/steps.h"
#include "game/target_flight.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include <benchmark/benchmark.h>

namespace {

void prepare(Run& run) {
    run.cpuFactor = 1000;
    run.options = GameOptions{10, 4, true, false, 5, 20};
    run.colours = dayColours;
    run.score.reset();
    run.platform.display.enterGraphicsMode();
}

// Hits every other target at its first frame, so half the targets explode.
void shootEveryOther(ScriptedHost& host, Run& run) {
    host.steer = [&run](Platform& p) {
        const bool shoot = static_cast<int>(run.score.launched) % 2 == 0;
        p.mouse.device = PointerDevice{static_cast<std::uint16_t>(shoot ? 1 : 0),
                                       static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
    };
}

void wholeGame(benchmark::State& state) {
    for (auto _ : state) {
        Platform platform;
        ScriptedHost host(platform);
        Run run(platform);
        prepare(run);
        shootEveryOther(host, run);
        benchmark::DoNotOptimize(playGame(run));
        if (run.score.launched != 10) {
            state.SkipWithError("the game did not fly ten targets");
        }
    }
}
BENCHMARK(wholeGame)->Unit(benchmark::kMillisecond);

void landscapeOnly(benchmark::State& state) {
    for (auto _ : state) {
        Platform platform;
        ScriptedHost host(platform);
        Run run(platform);
        prepare(run);
        drawLandscape(run);
        benchmark::DoNotOptimize(platform.graphics.pixel(320, 240));
    }
}
BENCHMARK(landscapeOnly)->Unit(benchmark::kMillisecond);

} // namespace
