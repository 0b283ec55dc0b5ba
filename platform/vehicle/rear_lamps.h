#pragma once
// RearLamps shows a vehicle's brake lamps while its controller brakes, its
// reverse lamps while it is in reverse, and each side's indicator lamps while
// the indicator (or the hazard lights) blinks them on, whoever drives (a
// person, an autopilot).

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "vehicle/vehicle_controller.h"

namespace engine {
class Object;
}

namespace vehicle {

// On the vehicle's object, beside its VehicleController. The lamps are scene
// objects (either may be null); only their active flag is set, and only when it
// changes. Checked after every frame's updates, so a lamp shows the inputs the
// frame ended with.
class RearLamps final : public engine::Behaviour {
public:
    engine::Ref<engine::Object> brake_lamps;
    engine::Ref<engine::Object> reverse_lamps;
    engine::Ref<engine::Object> left_indicators;
    engine::Ref<engine::Object> right_indicators;

    void on_late_update() override;

private:
    engine::Ref<VehicleController> controller_;
};

}  // namespace vehicle
