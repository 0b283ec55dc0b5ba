/*
 * Swaps one panel for another at start; both references must be set.
 */
#include "game/bus_frontend/open_on_panel.h"

void OpenOnPanel::on_start() {
    hide_panel->set_active(false);
    show_panel->set_active(true);
}
