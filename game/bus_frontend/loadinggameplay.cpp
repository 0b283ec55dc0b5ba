/*
 * Waits on a named timer, then hides the loading panel and opens the gameplay scene.
 */
#include "game/bus_frontend/loadinggameplay.h"

#include "engine/scene_manager.h"
#include "engine/time.h"

const engine::InvokeTable& Loadinggameplay::invocables() const {
    // The key must match the string passed to invoke in on_start, or the timer finds no method.
    static const auto table =
        engine::InvokeTable::of<Loadinggameplay>({{"Loaod", &Loadinggameplay::Loaod}});
    return table;
}

void Loadinggameplay::on_start() {
    time().set_time_scale(1.0f);
    invoke("Loaod", 7.0);
}

void Loadinggameplay::Loaod() {
    loadpanel->set_active(false);
    scenes().load("GamePlayBus");
}
