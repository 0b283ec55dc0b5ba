#include "vehicle/rear_lamps.h"

#include "engine/object.h"

namespace vehicle {

namespace {

void show_if(const engine::Ref<engine::Object>& lamps, bool on) {
    if (engine::Object* o = lamps.get(); o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void RearLamps::on_late_update() {
    const VehicleController* c = controller_.get();
    if (!c) {
        controller_ = get_component<VehicleController>();
        c = controller_.get();
        if (!c) return;
    }
    show_if(brake_lamps, c->braking());
    show_if(reverse_lamps, c->in_reverse());
}

}  // namespace vehicle
