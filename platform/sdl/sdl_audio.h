// The audio device: 48000 Hz, mono, float samples, whose callback asks the sound source
// for the next samples, so the device's own sample clock drains the tone queue. Opened
// for as long as the object lives; a device that cannot be opened means no sound, and
// the queue then drains by the clock. SDL's dummy driver, which plays nothing and paces
// its callbacks only roughly by sleeping, counts as no device.
#pragma once
#include <cstdint>

class SoundSource;

class SdlAudio {
public:
    // Frames per callback, about 21 ms: short enough for a prompt beep, long enough not
    // to run dry.
    static constexpr int bufferFrames = 1024;

    // Starts SDL's audio and opens the default output device; never throws.
    explicit SdlAudio(SoundSource& sound);
    // Closes the device (waiting for a running callback) and stops SDL's audio.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return device_ != 0; }

private:
    static void fill(void* source, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
};
