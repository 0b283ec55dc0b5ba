/*
 * Keeps, of the live buttons, those that are clickable now, in unchanged order.
 */
#include "engine/ui/widget_lookup.h"

namespace engine {

std::vector<Button*> clickable_buttons(World& world) {
    std::vector<Button*> out = active_components<Button>(world);
    std::erase_if(out, [](const Button* b) { return !b->clickable(); });
    return out;
}

}  // namespace engine
