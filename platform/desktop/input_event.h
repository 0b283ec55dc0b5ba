#pragma once
// One thing a player's hands did, as the window's input takes it: a key went
// down or up (by SDL key name), the pointer went down, up or moved (window
// pixels), the gamepads stood as `pad` this frame, or a text field's edit ended
// with its text (typing is the text box's own; what it left is what counts). The window turns SDL's
// events into these and applies them (device_input.h); a program can hand it
// more of them each frame (input_tap.h), or hear every one it applied, so that
// a run's input can be kept and played again with nothing but these.

#include <string>

#include "desktop/input_map.h"
#include "engine/math.h"

namespace desktop {

struct InputEvent {
    enum class Kind { Key, PointerDown, PointerUp, PointerMove, Pad, Text };
    Kind kind = Kind::Key;
    std::string key;  // Key: SDL's name ("Up", "W", "Escape"); Text: the field's object name
    bool down = false;
    engine::Vec2 at{};   // pointer events
    PadState pad{};      // Pad: every pad's inputs added up, after the dead zone
    std::string text{};  // Text: what the field holds

    static InputEvent key_event(std::string name, bool down) {
        return {Kind::Key, std::move(name), down, {}, {}, {}};
    }
    static InputEvent pointer(Kind kind, engine::Vec2 at) { return {kind, {}, false, at, {}, {}}; }
    static InputEvent pads(const PadState& state) { return {Kind::Pad, {}, false, {}, state, {}}; }
    static InputEvent typed(std::string field, std::string text) {
        return {Kind::Text, std::move(field), false, {}, {}, std::move(text)};
    }
};

bool operator==(const PadState& a, const PadState& b);

}  // namespace desktop
