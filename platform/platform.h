// All platform services of one run, built together; each knows only those below it. The
// display switches both screens, the text screen prints onto the graphics screen while
// that is shown, and the keyboard echoes on the text screen. The keyboard and the mouse
// count their looks at the input together. Below them all is host.h.
#pragma once
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/display.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include "platform/sound/music_player.h"
#include "platform/time_and_chance/clock.h"
#include "platform/time_and_chance/pacing.h"
#include "platform/time_and_chance/random_source.h"

struct Platform {
    Platform() : text(graphics), display(graphics, text), keyboard(text, looks), mouse(looks) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    MusicPlayer music;
    GraphicsScreen graphics;
    TextScreen text;
    Display display;
    InputLooks looks; // the keyboard's and the mouse's, in one count
    Keyboard keyboard;
    Mouse mouse;
    Clock clock;
    RandomSource random;
    Pacer pacer;
};
