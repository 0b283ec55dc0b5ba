/*
 * Keeps scaled and unscaled clocks and derives physics steps from the scaled one. Each frame,
 * advance_unscaled stores the length that advance_scaled then scales and clears.
 */
#include "engine/time.h"

#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {

void Time::set_time_scale(float scale) {
    // The negated comparison also rejects NaN.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        log_error("set_time_scale(" + std::to_string(scale) +
                  "): the time scale must be a finite number >= 0; keeping " +
                  std::to_string(scale_));
        return;
    }
    scale_ = scale;
}

void Time::advance_unscaled(double dt) {
    unscaled_time_ += dt;
    unscaled_delta_ = static_cast<float>(dt);
    pending_unscaled_ = dt;
}

void Time::advance_scaled() {
    const double scaled = pending_unscaled_ * scale_;
    time_ += scaled;
    delta_ = static_cast<float>(scaled);
    pending_unscaled_ = 0.0;
    ++frame_count_;
}

int Time::fixed_steps_due() const {
    // At 0.05 s, 2.5 steps round down to 2; with one already taken, one is due.
    const auto owed = static_cast<std::uint64_t>(std::floor((time_ + kEpsilon) / kFixedStep));
    return owed > fixed_steps_ ? static_cast<int>(owed - fixed_steps_) : 0;
}

void Time::enter_fixed_step() {
    ++fixed_steps_;
    // Multiplying the count avoids accumulating rounding errors.
    fixed_time_ = static_cast<double>(fixed_steps_) * kFixedStep;
    in_fixed_ = true;
}

}  // namespace engine
