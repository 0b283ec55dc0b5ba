#include "engine/animation/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

Vec3 catmull_rom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

// Frame time, not Time::time(): a query from inside a physics step must not see
// the timeline run ahead of the frame and back again.
double TimelinePlayer::now() const {
    return world().time().frame_time();
}

double TimelinePlayer::raw_time() const {
    if (!playing_) return 0;
    return banked_ + (is_active_and_enabled() ? now() - mark_ : 0.0);
}

bool TimelinePlayer::reached_end() const {
    return raw_time() >= duration_ - Time::kEpsilon;
}

double TimelinePlayer::time() const {
    return std::min(raw_time(), duration_);
}

void TimelinePlayer::set_duration(double seconds) {
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void TimelinePlayer::play() {
    playing_ = true;
    banked_ = 0;
    mark_ = now();
}

void TimelinePlayer::stop() {
    playing_ = false;
    banked_ = 0;
}

void TimelinePlayer::on_enable() {
    if (play_on_enable_) {
        play();
    } else {
        mark_ = now();
    }
}

void TimelinePlayer::on_disable() {
    // is_active_and_enabled() is already false here, so raw_time() would drop the
    // running part: bank it from the mark directly.
    if (playing_) banked_ += now() - mark_;
}

void TimelinePlayer::set_pose_track(Ref<Object> target, std::vector<PoseKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
    target_ = target;
    moves_self_ = !target;
    has_track_ = !keys_.empty();
}

PoseKey TimelinePlayer::pose_at(double seconds) const {
    if (keys_.empty()) return {seconds, {}, {}};
    if (seconds <= keys_.front().time)
        return {seconds, keys_.front().position, keys_.front().rotation};
    if (seconds >= keys_.back().time)
        return {seconds, keys_.back().position, keys_.back().rotation};
    // The segment [i, i + 1] that holds `seconds`; keys of equal time have no length.
    std::size_t i = 0;
    while (i + 2 < keys_.size() && seconds >= keys_[i + 1].time) ++i;
    const PoseKey& a = keys_[i];
    const PoseKey& b = keys_[i + 1];
    const double span = b.time - a.time;
    const float t = span > 0 ? static_cast<float>((seconds - a.time) / span) : 1.0f;
    // Past the ends the curve goes on straight, so evenly spaced keys on a line
    // are run through at an even speed.
    const Vec3 before = i > 0 ? keys_[i - 1].position : a.position * 2.0f - b.position;
    const Vec3 after =
        i + 2 < keys_.size() ? keys_[i + 2].position : b.position * 2.0f - a.position;
    return {seconds, catmull_rom(before, a.position, b.position, after, t),
            nlerp(a.rotation, b.rotation, t)};
}

void TimelinePlayer::on_late_update() {
    if (!has_track_ || !playing_) return;
    Object* moved = moves_self_ ? &object() : target_.get();
    if (!moved) return;  // the target is gone
    const PoseKey pose = pose_at(time());
    moved->transform().set_position(pose.position);
    moved->transform().set_rotation(pose.rotation);
}

}  // namespace engine
