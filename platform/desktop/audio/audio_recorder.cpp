#include "desktop/audio/audio_recorder.h"

#include <cmath>
#include <vector>

#include "engine/world.h"

namespace desktop {

std::unique_ptr<AudioRecorder> AudioRecorder::open(const std::filesystem::path& path,
                                                   std::string& error) {
    std::unique_ptr<AudioRecorder> r(new AudioRecorder());
    r->mix_ = AlMix::open_loopback(kSampleRate, error);
    if (!r->mix_) return nullptr;
    if (!r->wav_.open(path, kSampleRate, error)) return nullptr;
    return r;
}

void AudioRecorder::after_step(engine::World& world) {
    // The audio clock is the unscaled game clock, the one sources play on.
    const double now = world.time().unscaled_time();
    // The first step's frame is the recording's first: its first sample is the
    // moment that frame began, so the file's clock is the game's.
    if (last_time_ < 0) start_time_ = last_time_ = now - world.time().unscaled_delta_time();
    const double dt = now - last_time_;
    last_time_ = now;
    mix_->update(world, world.app_paused(), dt);
    // Frames are counted from the start, so rounding never drifts.
    const auto due = static_cast<std::uint64_t>(std::llround((now - start_time_) * kSampleRate));
    if (due <= frames_) return;
    std::vector<float> block(2 * (due - frames_));
    mix_->render(block.data(), static_cast<int>(due - frames_));
    wav_.write(block.data(), due - frames_);
    frames_ = due;
}

bool AudioRecorder::close(std::string& error) {
    return wav_.close(error);
}

}  // namespace desktop
