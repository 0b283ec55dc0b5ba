#include "desktop/input_map.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"

namespace desktop {

namespace {

constexpr std::array<KeyBinding, 17> kKeys{{
    {SDLK_UP, Control::Throttle},
    {SDLK_w, Control::Throttle},
    {SDLK_DOWN, Control::Reverse},
    {SDLK_s, Control::Reverse},
    {SDLK_LEFT, Control::SteerLeft},
    {SDLK_a, Control::SteerLeft},
    {SDLK_RIGHT, Control::SteerRight},
    {SDLK_d, Control::SteerRight},
    {SDLK_SPACE, Control::Brake},
    {SDLK_h, Control::Horn},
    {SDLK_l, Control::Lights},
    {SDLK_c, Control::Camera},
    {SDLK_q, Control::IndicatorLeft},
    {SDLK_e, Control::IndicatorRight},
    {SDLK_ESCAPE, Control::Pause},
    {SDLK_ESCAPE, Control::Back},
    {SDLK_RETURN, Control::Skip},
}};

struct ButtonName {
    Control control;
    std::string_view name;
};

constexpr std::array<ButtonName, 9> kButtonNames{{
    {Control::Brake, input_names::kBrake},
    {Control::Horn, input_names::kHorn},
    {Control::Lights, input_names::kLights},
    {Control::Camera, input_names::kCamera},
    {Control::IndicatorLeft, input_names::kIndicatorLeft},
    {Control::IndicatorRight, input_names::kIndicatorRight},
    {Control::Pause, input_names::kPause},
    {Control::Skip, input_names::kSkip},
    {Control::Back, input_names::kBack},
}};

bool key_held(const std::set<std::int32_t>& keys, Control control) {
    return std::any_of(kKeys.begin(), kKeys.end(), [&](const KeyBinding& b) {
        return b.control == control && keys.count(b.key) > 0;
    });
}

// One keyboard axis: toward the target at the axis speed, back to rest at the same
// speed, and straight through zero when the player turns the other way.
float move_axis(float current, float target, float dt) {
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    const float step = InputMap::kAxisSpeed * std::max(dt, 0.0f);
    if (current < target) return std::min(current + step, target);
    return std::max(current - step, target);
}

float key_target(bool positive, bool negative) {
    return static_cast<float>(positive) - static_cast<float>(negative);
}

std::size_t index(Control c) {
    return static_cast<std::size_t>(c);
}

}  // namespace

std::span<const KeyBinding> key_bindings() {
    return kKeys;
}

void InputMap::set_key(std::int32_t key, bool down) {
    const bool bound =
        std::any_of(kKeys.begin(), kKeys.end(), [&](const KeyBinding& b) { return b.key == key; });
    if (!bound) return;
    if (down) {
        keys_.insert(key);
    } else {
        keys_.erase(key);
    }
}

bool InputMap::held(Control control) const {
    return key_held(keys_, control) || pad_.held[index(control)];
}

float InputMap::vertical() const {
    return std::clamp(key_vertical_ + pad_.throttle - pad_.brake, -1.0f, 1.0f);
}

float InputMap::horizontal() const {
    return std::clamp(key_horizontal_ + pad_.steer, -1.0f, 1.0f);
}

void InputMap::write(engine::Input& input, float dt) {
    key_vertical_ = move_axis(
        key_vertical_,
        key_target(key_held(keys_, Control::Throttle), key_held(keys_, Control::Reverse)), dt);
    key_horizontal_ = move_axis(
        key_horizontal_,
        key_target(key_held(keys_, Control::SteerRight), key_held(keys_, Control::SteerLeft)), dt);
    input.set_axis(input_names::kVertical, vertical());
    input.set_axis(input_names::kHorizontal, horizontal());
    for (const ButtonName& b : kButtonNames) input.set_button(b.name, held(b.control));
}

float apply_dead_zone(float value, float dead_zone) {
    if (!std::isfinite(value)) return 0;
    const float v = std::clamp(value, -1.0f, 1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= dead_zone) return 0;
    return std::copysign((magnitude - dead_zone) / (1 - dead_zone), v);
}

}  // namespace desktop
