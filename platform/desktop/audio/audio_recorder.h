#pragma once
// The mix recorded to a WAV file on the world's clock, with no sound card: a
// loopback mix (al_mix.h) renders exactly the samples of each frame's time as
// the frame ends, so the file lines up with the game to the sample and is the
// same on every run. Its first sample is the moment the first recorded frame
// began: in a run recorded from its start, a sample's time is the game's
// unscaled time. A sound started in a frame is heard from that frame's start.

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/audio/al_mix.h"
#include "desktop/audio/wav_file.h"

namespace engine {
class World;
}

namespace desktop {

class AudioRecorder {
public:
    static constexpr int kSampleRate = 48000;

    // Null, with the reason, when the file or the loopback device cannot be made.
    static std::unique_ptr<AudioRecorder> open(const std::filesystem::path& path,
                                               std::string& error);
    // After each step of the world: the mix of the time it moved on.
    void after_step(engine::World& world);
    // Finishes the file; false, with the reason, when it is not the whole mix.
    bool close(std::string& error);

    double recorded_seconds() const { return static_cast<double>(frames_) / kSampleRate; }

private:
    AudioRecorder() = default;

    std::unique_ptr<AlMix> mix_;
    WavWriter wav_;
    std::uint64_t frames_ = 0;
    double start_time_ = 0;
    double last_time_ = -1;
};

}  // namespace desktop
