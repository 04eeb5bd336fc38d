// The SDL audio device around the sound source: opened by a thread of its own, watched
// by another for the opening's deadline, closed at the end by a third with a bound. The
// state they share lives as long as any of them, and for good when one is stuck in SDL.
#include "platform/sdl/sdl_audio.h"
#include "platform/sound/sound_source.h"
#include <SDL.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace {
std::atomic<bool> audioAbandoned{false};

// ALSA's library prints each step of a failed search for a device on standard error
// unless given a handler of its own. SDL links it; it is found, not loaded, here.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
constexpr const char* alsaLibrary = "libasound.so.2";

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

// Keeps ALSA quiet while it lives, and gives its default handler back after.
class QuietAlsa {
public:
    QuietAlsa() {
        library_ = dlopen(alsaLibrary, RTLD_LAZY | RTLD_NOLOAD);
        if (library_ != nullptr) {
            set_ =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        }
        if (set_ != nullptr) {
            set_(&sayNothing);
        }
    }
    ~QuietAlsa() {
        if (set_ != nullptr) {
            set_(nullptr);
        }
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    SetAlsaErrorHandler set_ = nullptr;
};

enum class Opening { underway, open, none, givenUp };
} // namespace

struct SdlAudio::Shared {
    std::mutex mutex; // guards everything but the atomics; the callback holds it to render
    std::condition_variable changed;
    SoundSource* sound = nullptr; // nullptr once let go of
    Opening opening = Opening::underway;
    SDL_AudioDeviceID device = 0; // also one opened past the deadline, which stays silent
    std::string whyNone;
    bool audioStarted = false;
    bool closed = false;
    std::atomic<bool> muted{false};
    std::atomic<bool> paused{false};
};

namespace {

using Shared = SdlAudio::Shared;

void fill(void* userdata, Uint8* stream, int bytes) {
    Shared& shared = *static_cast<Shared*>(userdata);
    const std::lock_guard lock(shared.mutex);
    if (shared.sound == nullptr || shared.opening != Opening::open ||
        shared.paused.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    shared.sound->renderSamples(reinterpret_cast<float*>(stream),
                                bytes / static_cast<int>(sizeof(float)));
    if (shared.muted.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    }
}

// The opening thread: SDL's audio, then the default output device, playing at once
// (the callback plays silence until the opening is published).
void openDevice(const std::shared_ptr<Shared>& shared) {
    const QuietAlsa quiet;
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioDeviceID device = 0;
    std::string whyNone = started ? "" : SDL_GetError();
    const char* driver = started ? SDL_GetCurrentAudioDriver() : nullptr;
    const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
    if (dummy) {
        whyNone = "SDL's dummy driver plays nothing";
    } else if (driver != nullptr) {
        SDL_AudioSpec wanted{};
        wanted.freq = SoundSource::sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = SdlAudio::bufferFrames;
        wanted.callback = &fill;
        wanted.userdata = shared.get();
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the hardware plays.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device != 0) {
            SDL_PauseAudioDevice(device, 0);
        } else {
            whyNone = SDL_GetError();
        }
    }
    const std::lock_guard lock(shared->mutex);
    shared->audioStarted = started;
    shared->device = device;
    if (shared->opening == Opening::underway) {
        shared->opening = device != 0 ? Opening::open : Opening::none;
        shared->whyNone = whyNone;
        // One line of the game's own; the player who chose the dummy driver knows.
        if (device == 0 && !dummy) {
            std::fprintf(stderr, "vlorp: no sound device (%s): the game plays on without sound\n",
                         whyNone.c_str());
        }
    }
    shared->changed.notify_all();
}

// The deadline's thread: gives the opening up when it is not done in time.
void watchOpening(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    if (shared->changed.wait_for(lock, SdlAudio::openingDeadline,
                                 [&] { return shared->opening != Opening::underway; })) {
        return;
    }
    shared->opening = Opening::givenUp;
    shared->whyNone = "the sound server does not answer";
    shared->changed.notify_all();
    lock.unlock();
    std::fprintf(stderr, "vlorp: the sound server does not answer; playing without sound\n");
}

// The closing thread: the device, then SDL's audio.
void closeDevice(const std::shared_ptr<Shared>& shared) {
    if (shared->device != 0) {
        SDL_CloseAudioDevice(shared->device);
    }
    if (shared->audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const std::lock_guard lock(shared->mutex);
    shared->closed = true;
    shared->changed.notify_all();
}

} // namespace

SdlAudio::SdlAudio(SoundSource& sound) : shared_(std::make_shared<Shared>()) {
    shared_->sound = &sound;
    try {
        std::thread(openDevice, shared_).detach();
        std::thread(watchOpening, shared_).detach();
    } catch (const std::system_error&) {
        const std::lock_guard lock(shared_->mutex);
        shared_->opening = Opening::givenUp; // no thread to open it on: no sound
    }
}

SdlAudio::~SdlAudio() {
    std::unique_lock lock(shared_->mutex);
    shared_->sound = nullptr; // no callback renders from here on
    bool closed = false;
    if (shared_->opening == Opening::open || shared_->opening == Opening::none) {
        lock.unlock();
        try {
            std::thread(closeDevice, shared_).detach();
            lock.lock();
            closed = shared_->changed.wait_for(lock, closingBound, [&] { return shared_->closed; });
        } catch (const std::system_error&) {
        }
    }
    if (!closed) {
        // Still in SDL's hands (opening, or closing, or a device opened too late): left to
        // the program's end, with the state its callback reads kept until then.
        audioAbandoned = true;
        static_cast<void>(new std::shared_ptr<Shared>(shared_));
    }
}

bool SdlAudio::open() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->opening == Opening::open;
}

bool SdlAudio::waitForOpening() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [&] { return shared_->opening != Opening::underway; });
    return shared_->opening == Opening::open;
}

void SdlAudio::setMuted(bool muted) {
    shared_->muted = muted;
}

bool SdlAudio::muted() const {
    return shared_->muted;
}

void SdlAudio::setPaused(bool paused) {
    shared_->paused = paused;
}

std::string SdlAudio::whyNone() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->opening == Opening::open ? std::string() : shared_->whyNone;
}

bool SdlAudio::abandoned() {
    return audioAbandoned;
}
