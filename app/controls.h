#pragma once
// The game's controls at the keyboard and gamepad: one row per action a player
// can rebind, the player's bindings of each (keys by SDL name, pad inputs by the
// names below), and the binding table the program hands the window
// (desktop/input_map.h) made from them.
//
//   action           default keys        default gamepad (SDL game controller)
//   throttle         Up, W               right trigger, left stick up, d-pad up
//   brake / reverse  Down, S             left trigger, left stick down, d-pad down
//   steer left       Left, A             left stick left, d-pad left
//   steer right      Right, D            left stick right, d-pad right
//   handbrake        Space               B
//   horn             H                   A
//   lights           L                   X
//   camera view      C                   Y
//   left indicator   Q                   left shoulder
//   right indicator  E                   right shoulder
//   pause            Escape              Start
//   skip             Enter               Back
//   back (menus)     Escape              B
//
// Whenever the player does not have the bus (menus, panels, introductions, holds),
// the arrow keys, the d-pad and the left stick move the focus instead, and Enter,
// Space and A press it (desktop/focus_keys.h); Escape and B stay the way back.
// Back is read only in menus, the others only in a level: an input may serve one
// action of each, as Escape and B do by default, and no two of the same.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/input_map.h"

// One gamepad input a binding can name: a button, or one direction of a stick
// or a trigger.
struct PadInput {
    std::string_view name;   // as saved: "A", "DpadUp", "LeftStickUp", "RightTrigger"
    std::string_view shown;  // as the Controls screen shows it
    bool is_axis = false;
    desktop::PadButton button = desktop::PadButton::A;
    desktop::PadAxis axis = desktop::PadAxis::LeftX;
    desktop::PadSide side = desktop::PadSide::Both;  // the half of the axis pushed
};
const std::vector<PadInput>& pad_inputs();
const PadInput* find_pad_input(std::string_view name);

struct ControlAction {
    enum class Reads { Button, AxisUp, AxisDown };
    std::string_view id;     // saved under this name
    std::string_view label;  // as the Controls screen and the key hints show it
    std::string_view input;  // the engine::Input name the game reads
    Reads reads = Reads::Button;
    bool menus = false;  // read on menu screens, not in a level
    std::vector<std::string_view> keys;
    std::vector<std::string_view> pad;
};
// Every action a player can rebind, in the Controls screen's order.
const std::vector<ControlAction>& control_actions();
std::optional<std::size_t> find_action(std::string_view id);

inline constexpr std::size_t kMaxKeys = 2;  // keys an action holds
inline constexpr std::size_t kMaxPad = 3;   // gamepad inputs an action holds

struct ActionBinding {
    std::vector<std::string> keys;
    std::vector<std::string> pad;
    bool operator==(const ActionBinding&) const = default;
};
// Indexed as control_actions().
using Bindings = std::vector<ActionBinding>;

ActionBinding default_binding(std::size_t action);
Bindings default_bindings();

// The window's table for `bindings`.
desktop::InputBindings input_bindings(const Bindings& bindings);
// The defaults' table.
desktop::InputBindings game_controls();

// Whether two actions may not share an input: both are read in a level, or both
// on the menus.
bool actions_clash(std::size_t a, std::size_t b);

// The keys an action is pressed by, as a hint shows them ("H", "Up / W"); empty
// when it has none.
std::string key_hint(const Bindings& bindings, std::string_view action_id);

namespace engine {
class World;
}

// Whether the keys drive the bus now (the player has it: kit::player_has_bus) or
// work the screen's focus: the window's FrontendOptions::keys_drive.
bool keys_drive_the_bus(engine::World& world);
