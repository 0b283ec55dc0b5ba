#pragma once
// The bot's hands on the keyboard: it reaches a control as a keyboard or gamepad
// player does, by moves of the focus from wherever the focus is (desktop/ui_focus.h:
// the nearest visible, uncovered control in that direction, inside the topmost
// panel, the test ads' own buttons while they show), and presses it with Enter,
// through the window's own FocusKeys. It never uses the pointer, so a run with
// these hands proves every screen it passes can be played without one.

#include <string>
#include <vector>

#include "desktop/focus_keys.h"
#include "desktop/overlay.h"

namespace engine {
class World;
class Button;
class InputField;
}  // namespace engine

namespace autoplay {

class KeyHands {
public:
    KeyHands();

    // Moves the focus to `target` and presses it. False, with the reason in `why`,
    // when the focus cannot reach it now (not shown, covered, outside the open panel,
    // or no moves lead there).
    bool press(engine::World& world, engine::Button& target, std::string& why);
    // Moves the focus to `field` and presses it, which gives it the keyboard.
    bool focus_field(engine::World& world, engine::InputField& field, std::string& why);
    // Every move and press so far.
    int keys_pressed() const { return keys_pressed_; }

private:
    bool reach(engine::World& world, const desktop::FocusControl& target, std::string& why);
    void frame(engine::World& world, const std::vector<desktop::NavEvent>& nav);

    desktop::FocusKeys keys_;
    desktop::FocusKeys::Overlays overlays_;
    int keys_pressed_ = 0;
};

}  // namespace autoplay
