/*
 * Compares each button's present colours with the look its state asks for and writes only those
 * that differ.
 */
#include "game/common/lit_while.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace kit {

void LitWhile::on_update() {
    if (!world().presents()) return;
    for (const Row& r : rows) {
        engine::Button* b = r.button.get();
        // A row without an is_on function counts as off; calling an empty std::function would
        // throw.
        if (b) show(*b, r.is_on && r.is_on() ? r.lit : r.quiet);
    }
}

void LitWhile::show(engine::Button& button, const Look& look) const {
    if (auto* face = button.get_component<engine::Image>(); face && !(face->color() == look.face))
        face->set_color(look.face);
    if (auto* label = button.object().get_component_in_children<engine::Text>(true);
        label && !(label->color() == look.label))
        label->set_color(look.label);
}

}  // namespace kit
