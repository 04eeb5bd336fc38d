// Key presses through the host's table, then through the plain code page and scan code
// tables.
#include "platform/window/key_presses.h"
#include "platform/window/cp437.h"
#include "platform/window/game_input.h"
#include "platform/window/scan_codes.h"

namespace {
// The game's key of a press, if it has one.
bool gameKeyOf(const hostKeys::KeyPress& press, Key& key) {
    if (press.typed != 0) {
        key = Key{cp437::fromCodePoint(press.typed), 0};
        return key.character != 0;
    }
    if (const std::uint8_t character = pcKeyboard::controlCharacter(press.hidUsage);
        character != 0) {
        key = Key{character, 0};
        return true;
    }
    key = Key{0, pcKeyboard::scanCode(press.hidUsage, press.numLock)};
    return key.scanCode != 0;
}
} // namespace

hostKeys::Action heardKeyPress(Platform& platform, hostKeys::Host host,
                               const hostKeys::KeyPress& press) {
    const hostKeys::Action action = hostKeys::actionOf(host, press);
    if (action == hostKeys::Action::quit) {
        deliver(platform, GameInput::quitting());
    }
    if (Key key; action == hostKeys::Action::game && gameKeyOf(press, key)) {
        deliver(platform, GameInput::keyOf(key));
    }
    return action;
}

void heardText(Platform& platform, std::string_view utf8) {
    for (const char character : cp437::fromUtf8(utf8)) {
        deliver(platform, GameInput::keyOf(Key{static_cast<std::uint8_t>(character), 0}));
    }
}
