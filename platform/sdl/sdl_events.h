// SDL's events in the host core's terms: key presses by their place (SDL's scan codes
// are USB HID usages) with the layout's letter, typed text, the pointer, the window's
// states and the close button. Events the core has no use for give nothing.
#pragma once
#include "platform/window/host_core/host_event.h"
#include <SDL.h>
#include <optional>

std::optional<HostEvent> hostEventOf(const SDL_Event& event);
