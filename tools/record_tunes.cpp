// Plays the game's three tunes through the SDL audio device as the game does: the
// opening and the miss tune in the foreground, then the hit tune in the background.
// With SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=path the sound lands in a file of raw
// 48 kHz mono float samples, for measuring with tools/measure_tunes.py.
#include "platform/host.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound/music_player.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

MusicPlayer* player = nullptr;

constexpr host::Nanoseconds millisecond = 1'000'000;
// Silence between the tunes, so that a measurement can tell them apart.
constexpr host::Nanoseconds silenceBetweenTunes = 500 * millisecond;

constexpr const char* openingTune = "L16O2G>C8EC8<AF8>D5C<B8>D<B8GE8>C5<G>C8EC8<AF8>D5C<B8GA8B>C4";
constexpr const char* missTune = "o0l16gl32gl16el32al8ge";
constexpr const char* hitTune = "MBO0L32EFGEFDC";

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

int main() {
    MusicPlayer music;
    player = &music;
    SdlAudio audio(music.sound());
    if (!audio.open()) {
        std::fprintf(stderr, "record_tunes: no audio device: %s\n", SDL_GetError());
    }
    host::waitUntil(host::now() + silenceBetweenTunes);
    const char* tunes[] = {openingTune, missTune, hitTune};
    for (const char* tune : tunes) {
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
