// Input into the services.
#include "platform/window/game_input.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/window/quit_flag.h"

// Routes one input by its kind, reading only the field that kind fills.
void deliver(Platform& platform, const GameInput& input) {
    switch (input.kind) {
    case GameInput::Kind::key:
        platform.keyboard.pushKey(input.key);
        break;
    case GameInput::Kind::anyKey:
        platform.keyboard.offerAnyKey();
        break;
    case GameInput::Kind::pointer:
        platform.mouse.device = input.pointer;
        break;
    case GameInput::Kind::quit:
        // Raised before the throw, so HostCore::checkQuit still finds the quit pending if the
        // exception is caught on the way.
        quitFlag::raise();
        throw QuitRequest{};
    }
}
