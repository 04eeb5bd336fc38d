// The game's drawing in the browser, timed: landscapes (backdrop, trees, clouds) and the
// rings of explosions, drawn without waits. Built twice, on the web host with Asyncify
// and on a host that never yields without it, so the two pages' figures show what
// yielding to the browser costs the game's code. Prints to the browser's console.
#include "platform/platform.h"
#include "scenery/scenery.h"
#include <cstdio>

#if defined(VLORP_WITH_WEB_HOST)
#include "platform/web/web_host.h"
#endif

namespace {
constexpr int scenes = 300;
constexpr float rings = 50;

double milliseconds() {
    return static_cast<double>(host::now()) * 1e-6;
}
} // namespace

int main() {
    Platform platform;
#if defined(VLORP_WITH_WEB_HOST)
    WebHost host(platform);
    const char* build = "web host with Asyncify";
#else
    const char* build = "host without yields, no Asyncify";
#endif
    platform.display.enterGraphicsMode();
    const double start = milliseconds();
    for (int scene = 0; scene < scenes; ++scene) {
        drawBackdrop(platform, 9, 10);
        drawTrees(platform, 2, 20);
        drawClouds(platform, 5);
        for (float radius = 1; radius <= rings; radius += 1) {
            platform.graphics.drawEllipse(320, 200, radius, 4, 0.3F);
        }
        for (float radius = rings; radius >= 1; radius -= 1) {
            platform.graphics.drawEllipse(320, 200, radius, 9, 0.3F);
        }
    }
    std::printf("drawing (%s): %.2f ms a scene over %d scenes\n", build,
                (milliseconds() - start) / scenes, scenes);
    std::printf("drawing done\n");
    return 0;
}
