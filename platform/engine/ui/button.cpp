/*
 * Checks the button's state before running a list of bindings, and reports whether the list ran.
 */
#include "engine/ui/button.h"

#include "engine/object.h"
#include "engine/ui/text.h"

namespace engine {

bool Button::click() {
    if (!clickable()) return false;
    on_click.invoke("Button '" + object().name() + "' on_click");
    return true;
}

bool Button::press() {
    if (held_ || !clickable()) return false;
    // Set before the listeners run, so a press() made from inside one returns false instead of
    // firing again.
    held_ = true;
    on_press.invoke("Button '" + object().name() + "' on_press");
    return true;
}

bool Button::release() {
    if (!held_) return false;
    held_ = false;
    on_release.invoke("Button '" + object().name() + "' on_release");
    return true;
}

std::string Button::label() const {
    if (const Text* t = object().get_component_in_children<Text>(true); t && !t->text().empty()) {
        return t->text();
    }
    return object().name();
}

}  // namespace engine
