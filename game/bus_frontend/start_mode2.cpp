/*
 * Raises a panel, sets a timer to drop it, then creates the content behind it.
 */
#include "game/bus_frontend/start_mode2.h"

#include "engine/scene.h"
#include "engine/time.h"

const engine::InvokeTable& Start_mode2::invocables() const {
    static const auto table =
        engine::InvokeTable::of<Start_mode2>({{"delayStart", &Start_mode2::delayStart}});
    return table;
}

void Start_mode2::on_start() {
    time().set_time_scale(1.0f);
    LoadingPanel->set_active(true);
    // The time is fixed: the panel drops after 4 s, with no check on the content.
    invoke("delayStart", 4.0);
    myPrefab.instantiate(object().scene(), {0, 0, 0}, engine::Quat::identity());
}

void Start_mode2::delayStart() {
    LoadingPanel->set_active(false);
}
