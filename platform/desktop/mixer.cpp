/*
 * Mixes the playing sources into interleaved stereo, with gain ramps that avoid clicks. update()
 * matches sources to voices and sets only targets and parameters; render() moves the gains toward
 * those targets frame by frame, sums the voices and drops the ones that have faded out.
 */
#include "desktop/mixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

float ramp(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

float soft_limit(float x) {
    constexpr float knee = 0.8f;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    // The curve leaves the knee with slope 1 and approaches 1: an input of 1.0 gives 0.8 + 0.2 *
    // tanh(1), about 0.95.
    return std::copysign(knee + (1 - knee) * std::tanh((magnitude - knee) / (1 - knee)), x);
}

void Mixer::update(const std::vector<VoiceState>& sources, bool muted) {
    master_target_ = muted ? 0.0f : 1.0f;
    // Sources missing from the list keep this 0 and fade out.
    for (Voice& v : voices_) v.target = 0;
    for (const VoiceState& s : sources) {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source == s.source; });
        const bool restart = it != voices_.end() && it->play_count != s.play_count;
        if (restart) {
            // The old sound fades on its own voice while the new one starts.
            it->source = ~it->source;
            it = voices_.end();
        }
        if (it == voices_.end()) {
            // s.position is read only here; later updates leave the voice running on its own time.
            voices_.push_back({s.source, s.play_count, classify_clip(s.clip), s.position, s.length,
                               s.loop, s.pitch, 0.0f, 0.0f});
            it = voices_.end() - 1;
        }
        it->target = std::max(0.0f, s.volume);
        it->pitch = std::max(0.0f, s.pitch);
        it->loop = s.loop;
        it->length = s.length;
    }
}

void Mixer::render(float* out, int frames) {
    const float step = static_cast<float>(1.0 / (kRampSeconds * sample_rate_));
    const double dt = 1.0 / sample_rate_;
    // `out` must hold 2 * frames floats; earlier contents are overwritten.
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        const double advance = dt * v.pitch;
        for (int i = 0; i < frames; ++i) {
            v.gain = ramp(v.gain, v.target, step);
            if (v.gain > 0) {
                const float s = v.gain * synth_sample(v.kind, v.time, v.length, v.loop);
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
            // Time also runs while the voice is silent.
            v.time += advance;
        }
    }
    // Both must be 0: a new voice still has no gain, and a fading one has no target.
    std::erase_if(voices_, [](const Voice& v) { return v.gain <= 0 && v.target <= 0; });
    for (int i = 0; i < frames; ++i) {
        master_ = ramp(master_, master_target_, step);
        const float g = master_ * kMasterGain;
        // Limiting comes after the sum and the master gain, so several loud voices together still
        // stay within -1..1.
        out[2 * i] = soft_limit(out[2 * i] * g);
        out[2 * i + 1] = soft_limit(out[2 * i + 1] * g);
    }
}

}  // namespace desktop
