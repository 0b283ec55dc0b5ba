/*
 * Looks panels and buttons up by name at each key press, so no reference to them is kept.
 */
#include "game/common/back_key.h"

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_lookup.h"

namespace kit {

void BackKey::on_update() {
    if (!input().button_down(input_button)) return;
    for (const std::string& name : unless_shown) {
        if (engine::find_widget<engine::Image>(world(), name)) return;
    }
    for (const std::string& name : controls) {
        engine::Button* b = engine::find_button(world(), name);
        // A button that refuses the click passes the key on to the next name.
        if (b && b->click()) return;
    }
}

}  // namespace kit
