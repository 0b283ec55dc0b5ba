#pragma once
// Puts a bus's drawn wheels where its physics has them: each frame, after the
// updates, wheel child i of this object goes to the vehicle controller's wheel i
// (on this object's parent, the bus), turned with the bus, steered at the front,
// and rolled by the distance driven. One set of wheels, in one place.
// A world that does not present skips it: the drawn wheels are only seen.

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace vehicle {
class VehicleController;
}

namespace kit {

class WheelPoser : public engine::Behaviour {
public:
    float wheel_radius = 0.5f;

    void on_late_update() override;

private:
    engine::Ref<vehicle::VehicleController> controller_;  // the bus's, looked up once
    float roll_degrees_ = 0;
};

}  // namespace kit
