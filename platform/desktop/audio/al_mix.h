#pragma once
// The game's sound through OpenAL Soft: each audible AudioSource of the world
// is a voice of one OpenAL source per layer of its clip's recipe (the world's
// SoundLibrary), rendered once into buffers. Spatial sources sit where their
// objects are and are heard from the listener (audio_listener.h), panned and
// fading with distance, with Doppler; the others play in the listener's head.
//
// One mix, two outputs: the default device in a window, or a loopback device
// that renders on demand (ALC_SOFT_loopback) for a recording on the virtual
// clock, sample for sample the same on every run.
//
// Invariants:
// - Gains never jump: a start, a stop, a volume change, the music's ducking and
//   the master fade (app paused, an ad on screen) all ramp. A source stopped
//   before its end dies away over its recipe's release. A one-shot played from
//   its beginning starts at its volume at once: its recipe starts from silence
//   (sound_library.h), and its attack is its own.
// - Music (SoundGroup::Music) plays under the effects: lowered by kDuck while
//   any effect that ducks it is heard.
// - A clip without a recipe plays silence; the log names it once (unless the
//   world has no sound library at all: then nothing is meant to be heard).
// - OpenAL's frame is right-handed with -z ahead; the engine's has +z ahead
//   and +x right. Positions cross over with z negated, so right stays right.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_library.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace desktop {

class AlMix {
public:
    static constexpr double kStartRamp = 0.008;
    static constexpr float kDuck = 0.3f;
    static constexpr double kDuckDown = 0.4, kDuckUp = 1.2;
    static constexpr double kMuteFade = 0.35, kUnmuteFade = 0.8;

    // On the default output device; null, with the reason, when there is none.
    static std::unique_ptr<AlMix> open_device(std::string& error);
    // On a loopback device rendering stereo float samples at `sample_rate`.
    static std::unique_ptr<AlMix> open_loopback(int sample_rate, std::string& error);

    ~AlMix();
    AlMix(const AlMix&) = delete;
    AlMix& operator=(const AlMix&) = delete;

    // Once a frame, after the world's step: what is heard, from where, how loud.
    // `muted` fades the whole mix out (and back in once false again). A device
    // mix also moves its ramps on by `dt`; a loopback one does that as it renders.
    void update(engine::World& world, bool muted, double dt);
    // Loopback only: `frames` stereo frames, left and right interleaved.
    void render(float* out, int frames);

    int sample_rate() const { return sample_rate_; }
    std::size_t voice_count() const { return voices_.size(); }

private:
    struct Sound;
    struct Voice;
    struct Device;

    AlMix(std::unique_ptr<Device> device, int sample_rate, bool loopback);
    const Sound* sound_for(const std::string& clip);
    // Puts the listener where the world's ears are; returns where that is.
    engine::Vec3 place_ears(engine::World& world, double dt);
    // The voice `s` plays on, started anew when it was played again.
    Voice& voice_of(const engine::AudioSource& s, const Sound* sound);
    void start_voice(Voice& v, const engine::AudioSource& s);
    void place(Voice& v, const engine::AudioSource& s, const engine::Vec3& listener, double dt);
    static int cubic_resampler();
    // Moves every gain `seconds` along its ramp and hands it to OpenAL.
    void advance(double seconds);
    void release(Voice& v);

    std::unique_ptr<Device> device_;
    int sample_rate_;
    bool loopback_;
    std::shared_ptr<const engine::SoundLibrary> library_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    std::vector<std::unique_ptr<Voice>> voices_;
    int resampler_ = -1;
    engine::Vec3 last_ear_{};
    bool ear_placed_ = false;
    float master_ = 1, master_target_ = 1;
    float duck_ = 1, duck_target_ = 1;
};

}  // namespace desktop
