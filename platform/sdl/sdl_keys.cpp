// Key events to keys, through the plain code page and scan code tables.
#include "platform/sdl/sdl_keys.h"
#include "platform/errors.h"
#include "platform/input/keyboard.h"
#include "platform/window/cp437.h"
#include "platform/window/scan_codes.h"

// Fills the type-ahead queue from two kinds of event that must not overlap: text events bring the
// printable characters, key presses only what types no text. A queued key carries either a
// character or a scan code, the other being 0.
void queueTypedText(Keyboard& keyboard, const char* utf8) {
    for (const char character : cp437::fromUtf8(utf8)) {
        keyboard.pushKey(Key{static_cast<std::uint8_t>(character), 0});
    }
}

KeyAction queueKeyPress(Keyboard& keyboard, const SDL_KeyboardEvent& press) {
    const SDL_Keysym& key = press.keysym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    if (alt && enter) {
        // Holding the keys must not flip the window back and forth, so repeats are swallowed. This
        // test comes before the control characters, or Enter would be queued too.
        return press.repeat != 0 ? KeyAction::none : KeyAction::toggleFullscreen;
    }
    // Letters go by the layout, Enter and F12 by their place.
    if (ctrl && (key.sym == SDLK_c || key.sym == SDLK_q)) {
        throw QuitRequest{};
    }
    if (ctrl && key.sym == SDLK_m) {
        return press.repeat != 0 ? KeyAction::none : KeyAction::toggleMute;
    }
    if (key.scancode == SDL_SCANCODE_F12) {
        return press.repeat != 0 ? KeyAction::none : KeyAction::savePicture;
    }
    if (const std::uint8_t character = pcKeyboard::controlCharacter(key.scancode); character != 0) {
        keyboard.pushKey(Key{character, 0});
    } else if (const std::uint8_t scanCode =
                   pcKeyboard::scanCode(key.scancode, (key.mod & KMOD_NUM) != 0);
               scanCode != 0) {
        keyboard.pushKey(Key{0, scanCode});
    }
    return KeyAction::none;
}
