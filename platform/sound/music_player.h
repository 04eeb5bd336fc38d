// The music player: plays music strings as square-wave tones, queued in the sound source
// that the host pulls from, in the foreground (play waits for the tune) or in the
// background (play returns once the tune fits in the queue). Bad strings throw
// PlatformError.
#pragma once
#include "platform/sound/music_string.h"
#include "platform/sound/sound_source.h"
#include <string_view>

class MusicPlayer {
public:
    MusicPlayer() = default;
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Plays a music string; settings (octave, length, tempo, style, mode) carry over.
    void play(std::string_view musicString);
    // The short beep of the line editing, beside any tune.
    void beep() { sound_.beep(); }
    // At program end: the queue empties and the sound stops at once.
    void stop() { sound_.stop(); }
    // Whether the timer is still taking entries (a tune, or its last gap, is sounding).
    bool sounding() const { return sound_.sounding(); }

    // What the host pulls: the samples for an audio device, the clock's draining.
    SoundSource& sound() { return sound_; }

private:
    music::Settings settings_; // the game thread's alone
    SoundSource sound_;
};
