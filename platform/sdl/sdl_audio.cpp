// The SDL audio device around the sound source.
#include "platform/sdl/sdl_audio.h"
#include "platform/sound/sound_source.h"
#include <SDL.h>
#include <cstring>
#include <dlfcn.h>
#include <string_view>

namespace {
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
} // namespace

SdlAudio::SdlAudio(SoundSource& sound) : sound_(sound) {
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return;
    }
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::string_view(driver) == "dummy") {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundSource::sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = bufferFrames;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 0);
    } else {
        failure_ = SDL_GetError();
    }
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::setPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void SdlAudio::fill(void* audio, std::uint8_t* stream, int bytes) {
    SdlAudio& self = *static_cast<SdlAudio*>(audio);
    self.sound_.renderSamples(reinterpret_cast<float*>(stream),
                              bytes / static_cast<int>(sizeof(float)));
    if (self.muted_.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    }
}
