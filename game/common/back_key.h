#pragma once
// The way back by key: the "Back" input button (Escape, a gamepad's B) presses
// the first control of `controls` that the player could press now. A screen
// lists its way-back controls with the most modal one first (a chooser's Done
// before its panel's Back), so the key does what a press on the screen's own
// back control does, transitions and all.

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace kit {

class BackKey : public engine::Behaviour {
public:
    std::vector<std::string> controls;  // button object names, most modal first
    // Panels in front of everything during a transition (a cover, a loading
    // panel): while one is shown the key does nothing, as a press could not
    // reach a control through it.
    std::vector<std::string> unless_shown;
    std::string input_button = "Back";

    void on_update() override;
};

}  // namespace kit
