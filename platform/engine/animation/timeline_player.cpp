#include "engine/animation/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/world.h"

namespace engine {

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

}  // namespace engine
