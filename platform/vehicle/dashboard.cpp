/*
 * Button presses write the vehicle controller's indicator state and the lamps are worked out from
 * it on each query, so no second copy here can drift from it.
 */
#include "vehicle/dashboard.h"

#include "engine/time.h"
#include "engine/world.h"
#include "vehicle/vehicle_controller.h"

namespace vehicle {

VehicleController* Dashboard::vehicle() const {
    return vehicle_.get();
}

void Dashboard::press(IndicatorButton button) {
    VehicleController* v = vehicle_.get();
    // Without a vehicle the press ends here, so the hook doesn't run either.
    if (!v) return;
    const Indicator own = button == IndicatorButton::Left    ? Indicator::Left
                          : button == IndicatorButton::Right ? Indicator::Right
                                                             : Indicator::Hazard;
    // Left pressed during Hazard gives Left, not Off; a second press then gives Off.
    v->set_indicator(v->indicator() == own ? Indicator::Off : own);
    // Copied first: the hook may replace itself.
    if (ButtonHook hook = hook_) hook(button, v->indicator());
}

Indicator Dashboard::indicator() const {
    const VehicleController* v = vehicle_.get();
    return v ? v->indicator() : Indicator::Off;
}

bool Dashboard::left_lamp_lit() const {
    // true picks the left side; both lamps share one state and clock.
    return indicator_lit(indicator(), true, world().time().time());
}

bool Dashboard::right_lamp_lit() const {
    return indicator_lit(indicator(), false, world().time().time());
}

}  // namespace vehicle
