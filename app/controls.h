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

#include "desktop/input_map.h"

desktop::InputBindings game_controls();
