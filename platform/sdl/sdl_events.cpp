// SDL_Event to HostEvent.
#include "platform/sdl/sdl_events.h"
#include "platform/window/pointer_tracking.h"

namespace {

// Maps SDL's button numbers to the window's bits. Any other button, such as a side button, gives
// 0, yet its press or release is still passed on with that 0.
std::uint16_t buttonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return window::leftButton;
    case SDL_BUTTON_RIGHT:
        return window::rightButton;
    case SDL_BUTTON_MIDDLE:
        return window::middleButton;
    default:
        return 0;
    }
}

hostKeys::KeyPress keyPressOf(const SDL_KeyboardEvent& press) {
    const SDL_Keysym& key = press.keysym;
    hostKeys::KeyPress heard;
    // SDL numbers its keyboard scancodes after the USB HID usages, so no table is needed: the A
    // position is 4 in both. This is the key's place, whatever the layout.
    heard.hidUsage = key.scancode;
    // The keycode follows the layout and ignores Shift, and SDLK_a to SDLK_z are the ASCII codes
    // 97 to 122, so the cast gives a lower-case letter. On a German layout the key at the US Y
    // position gives 'z' here. Other keys leave letter at its default.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        heard.letter = static_cast<char>(key.sym);
    }
    // Each of these masks covers the left and the right key, so either one counts.
    heard.ctrl = (key.mod & KMOD_CTRL) != 0;
    heard.alt = (key.mod & KMOD_ALT) != 0;
    heard.meta = (key.mod & KMOD_GUI) != 0;
    heard.repeat = press.repeat != 0;
    heard.numLock = (key.mod & KMOD_NUM) != 0;
    return heard;
}

std::optional<HostEvent::Kind> windowEventKind(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return HostEvent::Kind::focusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return HostEvent::Kind::focusGained;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        return HostEvent::Kind::hidden;
    // SDL can send both of these for one resize by the user, so resized may be heard twice in a
    // row.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        return HostEvent::Kind::resized;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return HostEvent::Kind::shown;
    default:
        return std::nullopt;
    }
}

} // namespace

// Returns nothing for events the core has no kind for, key releases among them. Each case sets
// only the fields its kind uses; the rest keep their defaults.
std::optional<HostEvent> hostEventOf(const SDL_Event& event) {
    HostEvent heard;
    switch (event.type) {
    case SDL_QUIT:
        heard.kind = HostEvent::Kind::quit;
        return heard;
    // Typed text comes apart from the key press, so one keystroke can give both a keyPress and a
    // typedText.
    case SDL_TEXTINPUT:
        heard.kind = HostEvent::Kind::typedText;
        heard.text = event.text.text;
        return heard;
    case SDL_KEYDOWN:
        heard.kind = HostEvent::Kind::keyPress;
        heard.key = keyPressOf(event.key);
        return heard;
    case SDL_MOUSEMOTION:
        heard.kind = HostEvent::Kind::pointerMove;
        heard.x = event.motion.x;
        heard.y = event.motion.y;
        return heard;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        heard.kind = event.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::pointerDown
                                                       : HostEvent::Kind::pointerUp;
        heard.x = event.button.x;
        heard.y = event.button.y;
        heard.button = buttonBit(event.button.button);
        return heard;
    case SDL_WINDOWEVENT:
        if (const std::optional<HostEvent::Kind> kind = windowEventKind(event.window)) {
            heard.kind = *kind;
            return heard;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}
