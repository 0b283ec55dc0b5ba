#pragma once
// A sound emitter on an object: which clip, whether it plays, how loud.
//
// Invariants:
// - Playback is computed, not stepped: play() notes the unscaled time, and the
//   position is (now - then) x pitch. A non-looping clip has stopped by itself
//   once its length has passed, with no per-frame work. Unscaled time is used so
//   that pausing the game (time scale 0) does not hold the music.
// - Being heard is separate from playing: a disabled source, or one on an
//   inactive object, keeps its place in the clip but is silent. `audible()` is
//   what a mixer plays, at `effective_volume()`.
// - `play_count()` grows on every play(), also when it restarts the clip, so a
//   front end that sees it change starts the sound again from the beginning.
// - A spatial source is heard from where its object is: louder near the
//   listener (audio_listener.h), full up to `min_distance`, fading beyond it and
//   silent past `max_distance`. A source that is not spatial (music, the
//   interface) is heard the same wherever the listener stands.
// - `blend()` picks between the layers of the clip's sound (sound_library.h):
//   0 the first, 1 the last. A vehicle sets it from its engine's load.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the one that plays, as the old sound cannot go on.
    void set_clip(std::shared_ptr<const AudioClip> clip);

    // From the beginning, also when it already plays. Without a clip nothing plays,
    // but the request is still counted.
    void play();
    void stop();
    bool is_playing() const;
    bool audible() const { return is_playing() && is_active_and_enabled(); }
    // Seconds into the clip; 0 when not playing.
    double playback_position() const;
    std::uint64_t play_count() const { return play_count_; }

    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void set_volume(float volume);
    // volume x the listener volume while audible, else 0.
    float effective_volume() const;

    float pitch() const { return pitch_; }
    // Playback speed, >= 0: a negative value is taken as 0, which holds the clip;
    // one that is not finite is ignored.
    void set_pitch(float pitch);

    // 0..1 between the sound's layers; a value that is not a number is ignored.
    float blend() const { return blend_; }
    void set_blend(float blend);

    bool spatial() const { return spatial_; }
    void set_spatial(bool spatial) { spatial_ = spatial; }
    float min_distance() const { return min_distance_; }
    float max_distance() const { return max_distance_; }
    // Metres; min is kept above 0 and max beyond it.
    void set_distances(float min_distance, float max_distance);
    // Where the sound comes from: its object's world position.
    Vec3 position() const;

    bool loop() const { return loop_; }
    void set_loop(bool loop);

    // Plays from the beginning each time the source becomes active and enabled.
    bool play_on_enable() const { return play_on_enable_; }
    void set_play_on_enable(bool on) { play_on_enable_ = on; }

    void on_enable() override;

private:
    double now() const;
    double raw_position() const;
    bool ended_at(double position) const;
    // Folds the elapsed playback into the mark, so that a change of pitch or loop
    // applies from now on and a clip that has ended stays ended.
    void settle();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float blend_ = 0.0f;
    bool spatial_ = false;
    float min_distance_ = 6.0f;
    float max_distance_ = 150.0f;
    bool loop_ = false;
    bool play_on_enable_ = false;
    bool playing_ = false;
    double mark_time_ = 0;      // unscaled time of the last play() or settle()
    double mark_position_ = 0;  // clip position at mark_time_
    std::uint64_t play_count_ = 0;
};

// The sources a mixer plays this frame, in tree order (active scene, then the
// persistent root).
std::vector<AudioSource*> audible_sources(World& world);

}  // namespace engine
