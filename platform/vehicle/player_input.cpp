#include "vehicle/player_input.h"

#include "engine/input.h"
#include "engine/object.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace vehicle {

void PlayerInput::find_parts() {
    const std::size_t count = object().components().size();
    if (count == components_seen_) return;
    components_seen_ = count;
    controller_ = get_component<VehicleController>();
    pilot_ = get_component<Autopilot>();
}

void PlayerInput::on_update() {
    find_parts();
    VehicleController* controller = controller_;
    if (!controller) return;
    if (Autopilot* pilot = pilot_; pilot && pilot->is_active_and_enabled()) {
        driving_ = false;
        return;
    }
    if (!gate_open()) {
        let_go();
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

void PlayerInput::let_go() {
    if (!driving_) return;
    find_parts();
    if (controller_) controller_->release_inputs();
    driving_ = false;
}

void PlayerInput::on_disable() {
    let_go();
}

}  // namespace vehicle
