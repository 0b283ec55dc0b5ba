#pragma once
// The player's hands on a vehicle: reads the input model's driving axes and
// buttons (the names the window fills, see desktop/input_map.h) and turns them
// into the vehicle controller's inputs, the same inputs the autopilot uses.
// While an enabled Autopilot sits on the same vehicle, the autopilot drives and
// the player's input is ignored.
//
//   axis "Vertical"    -1..1: throttle forward, back brakes then reverses
//   axis "Horizontal"  -1..1: steering
//   button "Brake"     held: the handbrake

#include <cstddef>
#include <string_view>

#include "engine/behaviour.h"

namespace vehicle {

class Autopilot;
class VehicleController;

class PlayerInput final : public engine::Behaviour {
public:
    static constexpr std::string_view kThrottleAxis = "Vertical";
    static constexpr std::string_view kSteeringAxis = "Horizontal";
    static constexpr std::string_view kBrakeButton = "Brake";

    void on_update() override;
    void on_disable() override;

private:
    // The parts it drives with, looked up again only when the object gained a
    // component (components are only ever added, and live as long as their
    // object, so the pointers cannot dangle): a lookup every frame was a
    // measurable part of a headless run.
    void find_parts();

    VehicleController* controller_ = nullptr;
    Autopilot* pilot_ = nullptr;
    std::size_t components_seen_ = 0;
    bool driving_ = false;  // the player's input is on the controller
};

}  // namespace vehicle
