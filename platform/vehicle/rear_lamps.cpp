/*
 * Copies the controller's brake, reverse and indicator state onto lamp objects in the late update,
 * reading the clock once so that hazard lamps on both sides blink in step.
 */
#include "vehicle/rear_lamps.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"

namespace vehicle {

namespace {

void show_if(const engine::Ref<engine::Object>& lamps, bool on) {
    if (engine::Object* o = lamps.get(); o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void RearLamps::on_late_update() {
    const VehicleController* c = controller_.get();
    // The lookup is retried each frame until it finds a controller; till then the lamps keep the
    // state they had.
    if (!c) {
        controller_ = get_component<VehicleController>();
        c = controller_.get();
        if (!c) return;
    }
    show_if(brake_lamps, c->braking());
    show_if(reverse_lamps, c->in_reverse());
    const double t = world().time().time();
    show_if(left_indicators, indicator_lit(c->indicator(), true, t));
    show_if(right_indicators, indicator_lit(c->indicator(), false, t));
}

}  // namespace vehicle
