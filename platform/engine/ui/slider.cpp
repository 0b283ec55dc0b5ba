/*
 * Both setters go through assign(), which clamps the value and reports whether the stored one
 * moved; set_value() turns that into an event. A new range takes effect on the value by setting it
 * again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

bool Slider::assign(float value) {
    if (std::isnan(value)) return false;
    const float clamped = std::clamp(value, min_, max_);
    if (clamped == value_) return false;
    value_ = clamped;
    return true;
}

void Slider::set_value(float value) {
    if (assign(value)) {
        on_value_changed.invoke("Slider '" + object().name() + "' on_value_changed", value_);
    }
}

void Slider::set_value_without_notify(float value) {
    assign(value);
}

void Slider::set_range(float min_value, float max_value) {
    if (!std::isfinite(min_value) || !std::isfinite(max_value) || min_value > max_value) {
        log_error("Slider '" + object().name() + "': range " + std::to_string(min_value) + " .. " +
                  std::to_string(max_value) + " refused; give finite min <= max.");
        return;
    }
    min_ = min_value;
    max_ = max_value;
    // With a value of 0.8, narrowing 0..1 to 0..0.5 stores 0.5 and notifies.
    set_value(value_);
}

float Slider::normalized_value() const {
    // An empty range (min == max) gives 0 instead of dividing by zero; on 10..20 a value of 15
    // gives 0.5.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

}  // namespace engine
