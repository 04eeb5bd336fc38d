// The audio device: 48000 Hz, mono, float samples, whose callback asks the sound source
// for the next samples, so the device's own sample clock drains the tone queue. Opened
// for as long as the object lives; a device that cannot be opened means no sound, and
// the queue then drains by the clock. SDL's dummy driver, which plays nothing and paces
// its callbacks only roughly by sleeping, counts as no device. The sound library's own
// complaints while it looks for a device are kept off the terminal: the host says in
// one line of its own that there is no sound. The SDL host owns the run's device.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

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
    // Why no device could be opened, in SDL's words; empty when one is open or when the
    // player chose SDL's dummy driver.
    const std::string& failure() const { return failure_; }
    // Silence instead of the tunes; the tone queue drains as before.
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Stops and resumes the device where it was, while the window stands still.
    void setPaused(bool paused);

private:
    static void fill(void* audio, std::uint8_t* stream, int bytes);

    SoundSource& sound_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
    std::atomic<bool> muted_{false};
    std::string failure_;
};
