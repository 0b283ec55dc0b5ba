/*
 * Holds the pointer, axis and button state that game code reads and that the front end and
 * on-screen controls write. Setters turn changes of held state into down and up flags, and
 * `end_frame` clears those along with the pointer movement added up so far, so it has to run after
 * the frame's readers. Names that were never set read as zero or as not held.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::axis(std::string_view name) const {
    const auto it = axes_.find(name);
    const float device = it == axes_.end() ? 0.0f : it->second;
    const auto screen = screen_axes_.find(name);
    if (screen == screen_axes_.end()) return device;
    // A device value of 0.8 and a screen share of 0.5 read as 1.0.
    return std::clamp(device + screen->second, -1.0f, 1.0f);
}

float Input::screen_axis(std::string_view name) const {
    const auto it = screen_axes_.find(name);
    return it == screen_axes_.end() ? 0.0f : it->second;
}

void Input::set_screen_axis(std::string_view name, float value) {
    // A NaN would pass through the clamp and spoil each later sum, so the old share stays.
    if (std::isnan(value)) return;
    const auto it = screen_axes_.find(name);
    if (value == 0) {
        if (it != screen_axes_.end()) screen_axes_.erase(it);
        return;
    }
    screen_axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::button_held(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool Input::button_down(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

void Input::press_pointer(Vec2 at) {
    pointer_position_ = at;
    pointer_down_ = !pointer_held_;
    pointer_held_ = true;
}

void Input::move_pointer(Vec2 to, float axis_x) {
    pointer_position_ = to;
    pointer_axis_x_ += axis_x;
}

void Input::release_pointer() {
    pointer_up_ = pointer_held_;
    pointer_held_ = false;
}

void Input::set_axis(std::string_view name, float value) {
    axes_[std::string(name)] = value;
}

void Input::set_button(std::string_view name, bool held) {
    ButtonState& b = buttons_[std::string(name)];
    // Compares with the previous state, so it must come before `held` is overwritten.
    b.down = held && !b.held;
    b.held = held;
}

void Input::end_frame() {
    pointer_down_ = false;
    pointer_up_ = false;
    pointer_axis_x_ = 0;
    for (auto& [name, b] : buttons_) b.down = false;
}

}  // namespace engine
