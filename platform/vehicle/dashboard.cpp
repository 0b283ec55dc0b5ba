/*
 * Turns button presses into the vehicle's indicator state and derives the lamps from it. The
 * dashboard keeps no indicator state of its own, so the lamps also follow changes made elsewhere;
 * without a vehicle they are dark.
 */
#include "vehicle/dashboard.h"

#include <cmath>

#include "engine/time.h"
#include "engine/world.h"
#include "vehicle/vehicle_controller.h"

namespace vehicle {

namespace {
constexpr double kBlinkPeriod = 0.8;  // seconds: on for the first half
}  // namespace

VehicleController* Dashboard::vehicle() const {
    return vehicle_.get();
}

void Dashboard::press(IndicatorButton button) {
    VehicleController* v = vehicle_.get();
    if (!v) return;
    const Indicator own = button == IndicatorButton::Left    ? Indicator::Left
                          : button == IndicatorButton::Right ? Indicator::Right
                                                             : Indicator::Hazard;
    // Pressing left during hazard gives Left, not Off: a button switches off only its own state.
    v->set_indicator(v->indicator() == own ? Indicator::Off : own);
    // Copied first: the hook may replace itself.
    if (ButtonHook hook = hook_) hook(button, v->indicator());
}

Indicator Dashboard::indicator() const {
    const VehicleController* v = vehicle_.get();
    return v ? v->indicator() : Indicator::Off;
}

bool Dashboard::blink_phase_on() const {
    // Taken from the world's clock, not from the press: at 1.7 s the remainder is 0.1 and the
    // phase is on, at 2.1 s it is 0.5 and the phase is off.
    return std::fmod(world().time().time(), kBlinkPeriod) < kBlinkPeriod / 2;
}

bool Dashboard::left_lamp_lit() const {
    const Indicator i = indicator();
    return (i == Indicator::Left || i == Indicator::Hazard) && blink_phase_on();
}

bool Dashboard::right_lamp_lit() const {
    const Indicator i = indicator();
    return (i == Indicator::Right || i == Indicator::Hazard) && blink_phase_on();
}

}  // namespace vehicle
