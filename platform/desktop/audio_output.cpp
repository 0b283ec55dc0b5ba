/*
 * Feeds an SDL audio device from a Mixer. audible_voices() copies the sources into plain values,
 * publish() leaves the newest set under mutex_, and mix() picks it up from SDL's callback and
 * renders.
 */
#include "desktop/audio_output.h"

#include <SDL.h>

#include "engine/audio/audio_source.h"
#include "engine/world.h"

namespace desktop {

std::vector<VoiceState> audible_voices(engine::World& world) {
    std::vector<VoiceState> out;
    for (const engine::AudioSource* s : engine::audible_sources(world)) {
        const auto& clip = *s->clip();
        // The handle's index fills the high 32 bits and its generation the low ones: index 3,
        // generation 2 gives 0x300000002.
        out.push_back(
            {(static_cast<std::uint64_t>(s->handle_index()) << 32) | s->handle_generation(),
             s->play_count(), clip.name, clip.length_seconds, s->loop(), s->effective_volume(),
             s->pitch(), s->playback_position()});
    }
    return out;
}

AudioOutput::~AudioOutput() {
    close();
}

bool AudioOutput::open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    mixer_.reset();
    // Only the frequency may differ from the request, so mix() can count on stereo floats while
    // the mixer takes the actual rate.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = std::string("no audio device (") + SDL_GetError() + "); the game runs silent";
        return false;
    }
    // SDL opens devices paused, so the mixer exists before the first callback needs it.
    mixer_ = std::make_unique<Mixer>(have.freq);
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::close() {
    if (device_ == 0) return;
    // Returns once the callback has finished for good.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioOutput::publish(std::vector<VoiceState> voices, bool muted) {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(voices);
    pending_muted_ = muted;
    fresh_ = true;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
    static_cast<AudioOutput*>(self)->mix(out, length / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::mix(float* out, int frames) {
    bool muted = false;
    bool fresh = false;
    {
        const std::lock_guard lock(mutex_);
        if (fresh_) {
            // Swapping keeps the lock short and copies no voices.
            current_.swap(pending_);
            muted = pending_muted_;
            fresh = true;
            fresh_ = false;
        }
    }
    // Without a new snapshot the mixer plays on with its last one.
    if (fresh) mixer_->update(current_, muted);
    mixer_->render(out, frames);
}

}  // namespace desktop
