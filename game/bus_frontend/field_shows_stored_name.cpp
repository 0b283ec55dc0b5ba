/*
 * Copies a stored player name into the field on each activation, without notifying its listeners.
 */
#include "game/bus_frontend/field_shows_stored_name.h"

#include "game/services/saved_keys.h"

void FieldShowsStoredName::on_enable() {
    if (!field || !SavedKeys::name.exists(prefs())) return;
    field->set_text_without_notify(SavedKeys::name.get(prefs(), SavedValues::DefaultPlayerName));
}
