#pragma once
// A button. `click()` is the one way a click reaches the game, from the window's
// pointer or from the headless bot, so both obey the same rule: a click fires
// only on a button that is interactable and active and enabled, and then runs
// every binding in the order it was bound.
//
// `press()` and `release()` are the pointer going down and coming up on it, for
// handlers that act while the button is held (a horn):
// - press() obeys the click rule, and fires nothing while the button is held;
// - release() answers a press that fired, even if the button has since become
//   non-interactable, inactive or disabled: whatever a press started, a release
//   stops, so a panel hidden under a held finger leaves nothing switched on. A
//   release without a fired press fires nothing.
// The window presses on pointer down over the button, and on pointer up releases
// it wherever the pointer is, then clicks if it is still over it. The three are
// independent calls: the bot's click() presses nothing.

#include <string>

#include "engine/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component {
public:
    ClickEvent on_click;
    UiEvent<> on_press;
    UiEvent<> on_release;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // Each is true when it fired.
    bool click();
    bool press();
    bool release();
    bool clickable() const { return interactable_ && is_active_and_enabled(); }
    // The screen's or panel's main action (Play, Next, Resume): where the keyboard's
    // and gamepad's focus starts when it opens (desktop/ui_focus.h).
    bool main_action() const { return main_action_; }
    void set_main_action(bool on) { main_action_ = on; }
    // Between a press that fired and its release.
    bool held() const { return held_; }

    // What the button says, for logs: the text of the first Text on it or below it,
    // or else its object's name.
    std::string label() const;

private:
    bool interactable_ = true;
    bool held_ = false;
    bool main_action_ = false;
};

}  // namespace engine
