#include "vehicle/player_input.h"

#include "engine/input.h"
#include "engine/object.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace vehicle {

void PlayerInput::on_update() {
    auto* controller = get_component<VehicleController>();
    if (!controller) return;
    if (auto* pilot = get_component<Autopilot>(); pilot && pilot->is_active_and_enabled()) {
        driving_ = false;
        return;
    }
    const engine::Input& in = input();
    const float forward = in.axis(kThrottleAxis);
    const float steer = in.axis(kSteeringAxis);
    const bool brake = in.button_held(kBrakeButton);
    // Without a hand on the controls the controller is left alone, so a game that
    // sets inputs itself (a cut-scene) is not overridden every frame.
    if (forward == 0 && steer == 0 && !brake && !driving_) return;
    controller->set_arcade_input(forward, steer, brake);
    driving_ = forward != 0 || steer != 0 || brake;
}

void PlayerInput::on_disable() {
    if (!driving_) return;
    if (auto* controller = get_component<VehicleController>()) controller->release_inputs();
    driving_ = false;
}

}  // namespace vehicle
