/*
 * Polls the stored name and the input field every frame, so setname only has to write and never
 * touches the label.
 */
#include "game/bus_frontend/prifiler_zz.h"

#include "engine/ui/button.h"
#include "game/common/scene_array.h"
#include "game/services/saved_keys.h"

using kit::component_of;

void prifiler_zz::on_update() {
    loadname->set_text(SavedKeys::name.get(prefs(), SavedValues::DefaultPlayerName));
    component_of<engine::Button>(*Btn_Save_Main).set_interactable(!inputtext->text().empty());
}

void prifiler_zz::setname() {
    SavedKeys::name.set(prefs(), inputtext->text());
    // MianBus::on_created looks for this value to open on the home panel.
    SavedKeys::PF_Panel.set(prefs(), SavedValues::NameSaved);
}
