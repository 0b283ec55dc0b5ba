#pragma once
// A button. `click()` is the one way a press reaches the game, from the window's
// pointer or from the headless bot, so both obey the same rule: a click fires
// only on a button that is interactable and active and enabled, and then runs
// every binding in the order it was bound.

#include <string>

#include "engine/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component {
public:
    ClickEvent on_click;
    // For buttons that act while held (a brake, a horn): on_press when the
    // pointer goes down on the button, on_release when it comes up again. A press
    // fires only on a clickable button, and a release only after a press and only
    // while the button is still clickable: a button hidden while held (a panel
    // took the screen) just ends its press, as whoever hid it took over.
    ClickEvent on_press;
    ClickEvent on_release;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // True when it fired.
    bool click();
    bool clickable() const { return interactable_ && is_active_and_enabled(); }
    // True when on_press fired.
    bool press();
    // True when on_release fired.
    bool release();
    bool held() const { return held_; }

    // What the button says, for logs: the text of the first Text on it or below it,
    // or else its object's name.
    std::string label() const;

private:
    bool interactable_ = true;
    bool held_ = false;
};

}  // namespace engine
