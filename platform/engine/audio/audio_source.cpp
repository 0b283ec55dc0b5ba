/*
 * Derives a clip's position from a mark, a pair of clock time and clip position, instead of
 * advancing it each frame. play() and settle() set the mark, raw_position() extrapolates from it,
 * and the queries build on that. A playing source has a clip, since play() refuses without one and
 * set_clip() stops playback, so ended_at() may read the clip once playing_ has been checked.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/live_components.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

double AudioSource::now() const {
    return world().time().unscaled_time();
}

double AudioSource::raw_position() const {
    return mark_position_ + (now() - mark_time_) * static_cast<double>(pitch_);
}

bool AudioSource::ended_at(double position) const {
    // The same tolerance as timer deadlines: a 2 s clip has ended after 120 frames
    // of 1/60 s whatever their rounding.
    return !loop_ && position >= clip_->length_seconds - Time::kEpsilon;
}

// Must run before a change to pitch or loop, because raw_position() applies the current pitch to
// all the time since the mark.
void AudioSource::settle() {
    if (!playing_) return;
    const double position = raw_position();
    if (ended_at(position)) {
        // Makes the end permanent; otherwise turning loop on later would bring a finished clip
        // back to life.
        playing_ = false;
        return;
    }
    mark_position_ = position;
    mark_time_ = now();
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    playing_ = false;
    clip_ = std::move(clip);
}

void AudioSource::play() {
    ++play_count_;
    playing_ = clip_ != nullptr;
    mark_time_ = now();
    mark_position_ = 0;
}

void AudioSource::stop() {
    playing_ = false;
}

bool AudioSource::is_playing() const {
    return playing_ && !ended_at(raw_position());
}

double AudioSource::playback_position() const {
    if (!is_playing()) return 0;
    const double position = raw_position();
    const double length = clip_->length_seconds;
    if (!loop_) return std::min(position, length);
    // A raw position of 25 s in a 10 s loop gives 5; a clip of zero length is kept away from fmod,
    // which would return NaN.
    return length > 0 ? std::fmod(position, length) : 0;
}

void AudioSource::set_volume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::effective_volume() const {
    return audible() ? volume_ * world().audio().listener_volume : 0.0f;
}

void AudioSource::set_pitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    // After 3 s at pitch 1, a change to pitch 2 gives position 5 one second later; without
    // settling it would be 8.
    settle();
    pitch_ = std::max(pitch, 0.0f);
}

void AudioSource::set_blend(float blend) {
    if (std::isnan(blend)) return;
    blend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::set_distances(float min_distance, float max_distance) {
    if (!std::isfinite(min_distance) || !std::isfinite(max_distance)) return;
    min_distance_ = std::max(min_distance, 0.01f);
    // Uses the minimum already clamped above, so (5, 3) becomes 5 and 5.01.
    max_distance_ = std::max(max_distance, min_distance_ + 0.01f);
}

Vec3 AudioSource::position() const {
    return transform().position();
}

void AudioSource::set_loop(bool loop) {
    settle();
    loop_ = loop;
}

void AudioSource::on_enable() {
    if (play_on_enable_) play();
}

std::vector<AudioSource*> audible_sources(World& world) {
    std::vector<AudioSource*> out = active_components<AudioSource>(world);
    std::erase_if(out, [](const AudioSource* s) { return !s->audible(); });
    return out;
}

}  // namespace engine
