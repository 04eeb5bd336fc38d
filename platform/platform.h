// All platform services of one run, built together because they know each other:
// the text screen prints into the graphics screen's grid, the keyboard echoes on the
// text screen and beeps on the music player.
#pragma once
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include "platform/sound/music_player.h"
#include "platform/time_and_chance/clock.h"
#include "platform/time_and_chance/pacing.h"
#include "platform/time_and_chance/random_source.h"

struct Platform {
    Platform() : graphics(text), keyboard(text, music) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    MusicPlayer music;
    TextScreen text;
    GraphicsScreen graphics;
    Keyboard keyboard;
    Mouse mouse;
    Clock clock;
    RandomSource random;
    Pacer pacer;
};
