#pragma once
// The game's controls at the keyboard and gamepad: the binding table the program
// hands the window (desktop/input_map.h).
//
//   control          keyboard            gamepad (SDL game controller)
//   throttle         Up, W               right trigger, left stick up, d-pad up
//   brake / reverse  Down, S             left trigger, left stick down, d-pad down
//   steer            Left / Right, A / D left stick x, d-pad left / right
//   handbrake        Space               B
//   horn             H                   A
//   lights           L                   X
//   camera view      C                   Y
//   left indicator   Q                   left shoulder
//   right indicator  E                   right shoulder
//   pause            Escape              Start
//   skip             Enter               Back
//
// Whenever the player does not have the bus (menus, panels, introductions, holds),
// the arrow keys, the d-pad and the left stick move the focus instead, and Enter,
// Space and A press it (desktop/focus_keys.h); Escape and B stay the way back.

#include "desktop/input_map.h"

desktop::InputBindings game_controls();

namespace engine {
class World;
}

// Whether the keys drive the bus now (the player has it: kit::player_has_bus) or
// work the screen's focus: the window's FrontendOptions::keys_drive.
bool keys_drive_the_bus(engine::World& world);
