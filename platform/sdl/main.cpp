// The game's entry: the platform services, the SDL host and the audio device around
// them, and the run. Both close on every way out; the audio first, so the sound stops
// at once.
// Closing the window or Ctrl+C ends the program at once with status 0; without a
// display the program says so in one line and ends with status 1.
#include "game/run_game.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_host.h"
#include <cstdio>
#include <exception>
#include <optional>

namespace {
constexpr int cannotStart = 1;
constexpr int hostFailed = 1;
} // namespace

int main() {
    Platform platform;
    std::optional<SdlHost> host;
    try {
        host.emplace(platform);
    } catch (const HostStartError& error) {
        std::fprintf(stderr, "vlorp: cannot open a window: %s\n", error.what());
        return cannotStart;
    }
    const SdlAudio audio(platform.music.sound()); // without a device the tunes drain by the clock
    try {
        return runGame(platform);
    } catch (const QuitRequest&) {
        return 0;
    } catch (const std::exception& error) {
        // runGame reports the game's failures itself; this is the host's last word, so
        // the window still closes on the way out.
        std::fprintf(stderr, "vlorp: %s\n", error.what());
        return hostFailed;
    }
}
