#include "game/common/car_engine_note.h"

#include "engine/world.h"

namespace kit {

void CarEngineNote::on_start() {
    if (!world().audio().heard) set_enabled(false);
}

void CarEngineNote::on_update() {
    engine::AudioSource* s = engine_sound.get();
    const vehicle::WaypointFollower* f = follower.get();
    if (!s || !f) return;
    const bool driving = f->is_active_and_enabled() && !f->finished();
    // The recipe turns at 2000 rpm: idle near 800, a town's cruise near 2500.
    s->set_pitch(driving ? 0.6f + f->speed() / 20.0f : 0.4f);
}

}  // namespace kit
