/*
 * Turns held keys and the latest gamepad state into named axis and button values. The constructor
 * resolves key names to SDL keycodes once; after that set_key and set_pad only record state, and
 * write combines it and hands the results to the engine's input. Since write advances the keyboard
 * ramps by the time it is given, it is meant to run once a frame, after that frame's events.
 */
#include "desktop/input_map.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/log.h"

namespace desktop {

namespace {

std::vector<std::int32_t> keycodes(const std::vector<std::string>& names) {
    std::vector<std::int32_t> out;
    for (const std::string& name : names) {
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) {
            engine::log_warning("input bindings: '" + name +
                                "' is not an SDL key name (Up, W, Space, Escape, ...); left out");
            continue;
        }
        out.push_back(key);
    }
    return out;
}

// One keyboard axis: toward the target at the axis speed, back towards rest at the
// faster return speed, and straight through zero when the player turns the other way.
float move_axis(float current, float target, float dt) {
    // Starting from zero on a reversal means that steering right does not first have to unwind the
    // left turn.
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    // Returning means that the target lies nearer to zero than the current value. With dt 0.1 a
    // pressed key goes from 0 to 0.3, while a released one drops from 1 to 0 in a single step.
    const bool returning = std::fabs(target) < std::fabs(current);
    const float speed = returning ? InputMap::kAxisReturnSpeed : InputMap::kAxisSpeed;
    const float step = speed * std::max(dt, 0.0f);
    // The min and max stop the step at the target, so a long frame cannot overshoot it.
    if (current < target) return std::min(current + step, target);
    return std::max(current - step, target);
}

float side_of(const AxisBinding::PadPart& part, const PadState& pad) {
    // The unused half reads as 0: a stick at -0.4 gives 0 for Positive and -0.4 for Negative,
    // before the binding's scale is applied.
    const float v = pad.axis(part.axis);
    switch (part.side) {
        case PadSide::Positive:
            return std::max(v, 0.0f);
        case PadSide::Negative:
            return std::min(v, 0.0f);
        case PadSide::Both:
            break;
    }
    return v;
}

}  // namespace

InputMap::InputMap(const InputBindings& bindings) {
    for (const AxisBinding& a : bindings.axes) {
        axes_.push_back({a.name, keycodes(a.positive_keys), keycodes(a.negative_keys), a.pad_axes,
                         a.positive_buttons, a.negative_buttons, 0});
        // Gathers the keycodes of all bindings, so that set_key can drop an unbound key with one
        // lookup.
        bound_.insert(axes_.back().positive.begin(), axes_.back().positive.end());
        bound_.insert(axes_.back().negative.begin(), axes_.back().negative.end());
    }
    for (const ButtonBinding& b : bindings.buttons) {
        buttons_.push_back({b.name, keycodes(b.keys), b.pad_buttons});
        bound_.insert(buttons_.back().keys.begin(), buttons_.back().keys.end());
    }
}

void InputMap::set_key(std::int32_t key, bool down) {
    if (bound_.count(key) == 0) return;
    if (down) {
        keys_.insert(key);
    } else {
        keys_.erase(key);
    }
}

bool InputMap::any_held(const std::vector<std::int32_t>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](std::int32_t k) { return keys_.count(k) > 0; });
}

void InputMap::write(engine::Input& input, float dt) {
    for (Axis& a : axes_) {
        // Opposite keys held together cancel to a target of 0.
        const float target =
            static_cast<float>(any_held(a.positive)) - static_cast<float>(any_held(a.negative));
        // Only the keyboard part is kept between frames; the pad is added afterwards, so a stick
        // is neither ramped nor remembered.
        a.keys = move_axis(a.keys, target, dt);
        float pad = 0;
        for (const AxisBinding::PadPart& p : a.pad_axes) pad += p.scale * side_of(p, pad_);
        for (const PadButton b : a.positive_buttons) pad += pad_.button(b) ? 1.0f : 0.0f;
        for (const PadButton b : a.negative_buttons) pad -= pad_.button(b) ? 1.0f : 0.0f;
        input.set_axis(a.name, std::clamp(a.keys + pad, -1.0f, 1.0f));
    }
    for (const Button& b : buttons_) {
        const bool pad = std::any_of(b.pad_buttons.begin(), b.pad_buttons.end(),
                                     [this](PadButton p) { return pad_.button(p); });
        input.set_button(b.name, any_held(b.keys) || pad);
    }
}

float apply_dead_zone(float value, float dead_zone) {
    // NaN would pass through the clamp and reach the axis, so a non-finite reading counts as rest.
    if (!std::isfinite(value)) return 0;
    const float v = std::clamp(value, -1.0f, 1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= dead_zone) return 0;
    // With a dead zone of 0.15 a value of 0.575 becomes 0.425 / 0.85 = 0.5, so the output starts
    // from 0 at the zone's edge instead of jumping. A dead zone of 1 has already returned 0 above
    // and never divides by zero.
    return std::copysign((magnitude - dead_zone) / (1 - dead_zone), v);
}

}  // namespace desktop
