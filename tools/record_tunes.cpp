// Plays the game's three tunes through the SDL audio device as the game does: the
// opening and the miss tune in the foreground, then the hit tune in the background.
// With SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=path the sound lands in a file of raw
// 48 kHz mono float samples, for measuring with tools/measure_tunes.py. With --list it
// prints each tune's name and music string instead, one a line, for that tool.
#include "game/tunes.h"
#include "platform/host.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound/music_player.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

MusicPlayer* player = nullptr;

constexpr host::Nanoseconds millisecond = 1'000'000;
// Silence between the tunes, so that a measurement can tell them apart.
constexpr host::Nanoseconds silenceBetweenTunes = 500 * millisecond;

struct NamedTune {
    const char* name;
    const char* tune;
};
// In the order they are recorded.
constexpr NamedTune tunes[] = {{"opening", openingTune}, {"miss", missTune}, {"hit", hitTune}};

} // namespace

// The few host operations the music player uses: the monotonic clock and its waits.
namespace host {
Nanoseconds now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
void waitUntil(Nanoseconds deadline) {
    const Nanoseconds left = deadline - now();
    if (left > 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    }
    player->sound().advanceByClock(now());
}
void waitForInput() {}
void poll() {}
void drawn() {}
LocalTime localTime() {
    return LocalTime{};
}
bool pointerAvailable() {
    return false;
}
} // namespace host

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--list") {
        for (const NamedTune& t : tunes) {
            std::printf("%s %s\n", t.name, t.tune);
        }
        return 0;
    }
    MusicPlayer music;
    player = &music;
    SdlAudio audio(music.sound());
    if (!audio.waitForOpening()) {
        std::fprintf(stderr, "record_tunes: no audio device: %s\n", audio.whyNone().c_str());
    }
    host::waitUntil(host::now() + silenceBetweenTunes);
    for (const NamedTune& named : tunes) {
        const char* tune = named.tune;
        const host::Nanoseconds start = host::now();
        music.play(tune);
        std::printf("%-62s play took %.3f s\n", tune,
                    static_cast<double>(host::now() - start) / 1e9);
        while (music.sounding()) {
            host::waitUntil(host::now() + millisecond);
        }
        host::waitUntil(host::now() + silenceBetweenTunes);
    }
    music.stop();
    return 0;
}
