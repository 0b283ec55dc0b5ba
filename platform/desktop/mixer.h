#pragma once
// Mixes the game's audible sources into stereo samples. It runs on the audio
// device's thread and sees the game only through snapshots of its sources
// (VoiceState), handed over once a frame.
//
// Invariants:
// - A source keeps one voice while it plays; a new play (its play count grew)
//   starts the clip again, and a voice starts where the engine says the clip is,
//   so a sound that began before the window opened is in step.
// - The voice's clip time moves on by pitch / sample rate per sample: a pitch
//   change bends the sound at once, without a jump.
// - Gains never jump: volume changes, starts, stops and the master mute all ramp
//   over kRampSeconds, so nothing clicks.
// - Output stays within -1..1: a soft knee above 0.8 instead of hard clipping.

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/synth.h"

namespace desktop {

struct VoiceState {
    std::uint64_t source = 0;  // which AudioSource (its handle)
    std::uint64_t play_count = 0;
    std::string clip;
    double length = 0;
    bool loop = false;
    float volume = 0;  // effective: the source's volume x the listener volume
    float pitch = 1;
    double position = 0;  // seconds into the clip when the snapshot was taken
};

class Mixer {
public:
    static constexpr double kRampSeconds = 0.015;
    static constexpr float kMasterGain = 0.8f;

    explicit Mixer(int sample_rate) : sample_rate_(sample_rate) {}

    // The sources of this frame; sources missing from it fade out.
    void update(const std::vector<VoiceState>& sources, bool muted);
    // Adds nothing and overwrites `frames` stereo frames (left, right interleaved).
    void render(float* out, int frames);
    std::size_t voice_count() const { return voices_.size(); }

private:
    struct Voice {
        std::uint64_t source;
        std::uint64_t play_count;
        ClipKind kind;
        double time;
        double length;
        bool loop;
        float pitch;
        float gain;
        float target;
    };
    int sample_rate_;
    std::vector<Voice> voices_;
    float master_ = 1;
    float master_target_ = 1;
};

// The soft knee: identity up to 0.8, then bending smoothly toward 1.
float soft_limit(float x);

}  // namespace desktop
