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

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // True when it fired.
    bool click();
    bool clickable() const { return interactable_ && is_active_and_enabled(); }

    // What the button says, for logs: the text of the first Text on it or below it,
    // or else its object's name.
    std::string label() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
