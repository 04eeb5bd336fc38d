// The scripted host's record: the length of every wait the game asks for, and, when a
// test asks for it, the sound the music player renders, as an audio device would take it.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include <algorithm>

namespace {
constexpr int soundChunk = 512; // samples per render, as a device buffer
// One busyWait pass lasts 10 microseconds: stated here on its own, so that the record
// shows a change of the game's pass as a change of every pause.
constexpr host::Nanoseconds tenMicroseconds = 10'000;
} // namespace

double ScriptedHost::Wait::passes() const {
    return static_cast<double>(length) / static_cast<double>(tenMicroseconds);
}

void ScriptedHost::recordWaits() {
    recordingWaits_ = true;
    waits_.clear();
}

void ScriptedHost::recordWait(host::Nanoseconds deadline) {
    if (!recordingWaits_) {
        return;
    }
    waits_.push_back(Wait{now_, std::max<host::Nanoseconds>(0, deadline - now_)});
}

void ScriptedHost::recordSound() {
    recordingSound_ = true;
    soundStart_ = now_;
    sound_.clear();
}

void ScriptedHost::renderSoundTo(host::Nanoseconds t) {
    if (!recordingSound_) {
        return;
    }
    const auto due = static_cast<std::size_t>((t - soundStart_) * SoundSource::sampleRate / second);
    while (sound_.size() < due) {
        const std::size_t done = sound_.size();
        const int frames = static_cast<int>(std::min<std::size_t>(soundChunk, due - done));
        sound_.resize(done + static_cast<std::size_t>(frames));
        platform_.music.sound().renderSamples(sound_.data() + done, frames);
    }
}
