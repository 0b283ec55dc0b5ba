#pragma once
// Keys for the level's on-screen buttons: a press of a driving button of the
// input model (H horn, L lights, C camera, Esc pause in the window) clicks the HUD
// button a player would touch, so a key does exactly what the button does and
// only when the button could be pressed.

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

class HudShortcuts : public engine::Behaviour {
public:
    struct Shortcut {
        std::string input_button;              // engine::Input button name
        std::vector<std::string> hud_buttons;  // object names, used in turn (toggles)
        std::size_t next = 0;
        // A held key holds the button (the horn sounds while it is down) instead
        // of clicking it.
        bool hold = false;
        bool pressed_by_key = false;
        // For a switch whose state the game keeps (the headlights): while it is
        // on, a press clicks the second button, else the first, so the key agrees
        // with the buttons however the state last changed.
        std::function<bool()> is_on = {};
    };
    std::vector<Shortcut> shortcuts;

    void on_update() override;

private:
    void hold_while_down(Shortcut& s);
};
