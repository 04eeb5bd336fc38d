// The audio device: 48000 Hz, mono, float samples, whose callback asks the sound source
// for the next samples, so the device's own sample clock drains the tone queue. Nothing
// the sound server does holds the game: the device opens on a thread of its own while the
// game starts, and one that has not opened within openingDeadline is given up (the game
// plays without sound and says so in one line); the game never takes the device's lock;
// and at the end a device that does not close within closingBound is left to the
// program's end. Without a device the queue drains by the clock. SDL's dummy driver,
// which plays nothing and paces its callbacks only roughly by sleeping, counts as none.
// The sound library's own complaints while it looks for a device are kept off the
// terminal: the host says in one line of its own that there is no sound.
// The SDL host owns the run's device.
#pragma once
#include <chrono>
#include <memory>
#include <string>

class SoundSource;

class SdlAudio {
public:
    // Frames per callback, about 21 ms: short enough for a prompt beep, long enough not
    // to run dry.
    static constexpr int bufferFrames = 1024;
    static constexpr std::chrono::milliseconds openingDeadline{1000};
    static constexpr std::chrono::milliseconds closingBound{40};

    // Starts opening the default output device and returns at once; never throws.
    explicit SdlAudio(SoundSource& sound);
    // Lets go of the sound source, then closes the device and SDL's audio, waiting at most
    // closingBound; past it (or while the opening still waits) they are left as they are
    // and abandoned() is true.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether the device is open and asks for samples (not while it opens).
    bool open() const;
    // Waits until the opening has ended, at most until its deadline; whether the device
    // is then open. For a program that wants nothing without its sound.
    bool waitForOpening();
    // Why there is no device, in SDL's words, once the opening has ended without one.
    std::string whyNone() const;
    // Silence instead of the tunes; the tone queue drains as before.
    void setMuted(bool muted);
    bool muted() const;
    // While paused the device plays silence and the sound source stands still.
    void setPaused(bool paused);

    // Whether the audio of this run was left stuck in SDL: SDL must then not be closed,
    // and the program ends without its teardown.
    static bool abandoned();

    // What the device's threads and its callback share (sdl_audio.cpp).
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
