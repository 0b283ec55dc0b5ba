/*
 * Filters writes to the dial's value so that listeners hear real changes only, and gates grabs.
 */
#include "engine/ui/dial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object.h"

namespace engine {

void Dial::set_value(float value) {
    // NaN would pass through std::clamp and equals nothing, so each such write would notify.
    if (std::isnan(value)) return;
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    on_value_changed.invoke("Dial '" + object().name() + "' on_value_changed", value_);
}

bool Dial::grab() {
    if (!usable()) return false;
    held_ = true;
    return true;
}

}  // namespace engine
