// The SDL audio device around the sound source.
#include "platform/sdl/sdl_audio.h"
#include "platform/sound/sound_source.h"
#include <SDL.h>
#include <cstring>
#include <string_view>

SdlAudio::SdlAudio(SoundSource& sound) : sound_(sound) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
