/*
 * Recolours each row's two buttons from a state queried again on every presented frame.
 */
#include "game/bus_frontend/shows_chosen_option.h"

#include "engine/ui/image.h"
#include "engine/world.h"

void ShowsChosenOption::on_update() {
    if (!world().presents()) return;
    for (const Row& r : rows) {
        // A row without a query counts as off, so its Off button gets the chosen face.
        const bool on = r.is_on && r.is_on();
        show(r.on.get(), on);
        show(r.off.get(), !on);
    }
}

void ShowsChosenOption::show(engine::Button* button, bool chosen) const {
    engine::Image* face = button ? button->get_component<engine::Image>() : nullptr;
    if (!face) return;
    const engine::Color wanted = chosen ? chosen_face : other_face;
    if (!(face->color() == wanted)) face->set_color(wanted);
}
