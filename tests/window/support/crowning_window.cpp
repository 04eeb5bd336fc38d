// The Lord's crowning alone in the real window, for the tests of the ways the program can
// end while a title is won: it takes the signals, opens the SDL host (the window and the
// audio device) and ends on a quit as the game's program does, and runs the ceremony in
// the working folder (its demi.hi) from the name entry on, so a test need not win two
// games first. Ends with status 0 after the ceremony or on a quit.
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_host.h"
#include "titles/crowning.h"
#include <SDL.h>
#include <cstdio>
#include <optional>

namespace {
int crownInWindow() {
    Platform platform;
    std::optional<SdlHost> host;
    try {
        host.emplace(platform);
    } catch (const HostStartError& error) {
        std::fprintf(stderr, "crowning_window: cannot open a window: %s\n", error.what());
        return 1;
    }
    try {
        platform.display.enterGraphicsMode();
        crownLord(platform);
    } catch (const QuitRequest&) {
    }
    return 0;
}
} // namespace

int main() {
    catchQuitSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return endOfProgram(crownInWindow());
}
