// The music player: plays music strings as square-wave tones through a queue of 38
// entries that drains by time, in the foreground (play waits for the tune) or in the
// background (play returns once the tune fits in the queue). Bad strings throw
// PlatformError. The host renders the queue as samples or drains it by the clock.
#pragma once
#include "platform/host.h"
#include <memory>
#include <string_view>

class MusicPlayer {
public:
    static constexpr int sampleRate = 48000;

    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Plays a music string; settings (octave, length, tempo, style, mode) carry over.
    void play(std::string_view musicString);
    // The short beep of the line editing, beside any tune.
    void beep();
    // At program end: the queue empties and the sound stops at once.
    void stop();

    // Audio thread: renders the next frames of sound and drains the queue by them.
    void renderSamples(float* out, int frames);
    // Game thread, from every host pump: drains the queue by the clock while no audio
    // device is asking for samples.
    void advanceByClock(host::Nanoseconds now);
    // Whether the timer is still taking entries (a tune, or its last gap, is sounding).
    bool sounding() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
