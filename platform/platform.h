// All platform services of one run, built together because they know each other:
// the text screen prints into the graphics screen's grid, the keyboard echoes on the
// text screen and beeps on the music player.
#pragma once
#include "platform/clock.h"
#include "platform/graphics_screen.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/music_player.h"
#include "platform/pacing.h"
#include "platform/random_source.h"
#include "platform/text_screen.h"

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
