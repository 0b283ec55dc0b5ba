/*
 * Matches each picture's index against the stored number and switches only the objects whose state
 * differs.
 */
#include "game/bus_frontend/shows_stored_choice.h"

#include "engine/world.h"

void ShowsStoredChoice::on_update() {
    if (!key || !world().presents()) return;
    // No index equals -1, so an unwritten key hides the pictures and brings up the `none` line.
    const int chosen = key->exists(prefs()) ? key->get(prefs()) : -1;
    bool any = false;
    for (int i = 0; i < pictures.count(); ++i) {
        engine::Object* picture = pictures.at(static_cast<std::size_t>(i)).get();
        if (!picture) continue;
        if (picture->active_self() != (i == chosen)) picture->set_active(i == chosen);
        any = any || i == chosen;
    }
    if (engine::Object* line = none.get(); line && line->active_self() == any)
        line->set_active(!any);
}
