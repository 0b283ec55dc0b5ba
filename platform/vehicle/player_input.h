#pragma once
// The player's hands on a vehicle: reads the input model's driving axes and
// buttons (the names the window fills, see desktop/input_map.h) and turns them
// into the vehicle controller's inputs, the same inputs the autopilot uses.
// While an enabled Autopilot sits on the same vehicle, the autopilot drives and
// the player's input is ignored. The game may put the input behind a gate (its
// level says when the player has the vehicle); while the gate is shut the input
// is ignored and a hand that was on the controls lets go, so nothing the player
// holds moves a vehicle the game holds, shows in a scene, or hides.
//
//   axis "Vertical"    -1..1: throttle forward, back brakes then reverses
//   axis "Horizontal"  -1..1: steering
//   button "Brake"     held: the handbrake

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/behaviour.h"

namespace vehicle {

class Autopilot;
class VehicleController;

class PlayerInput final : public engine::Behaviour {
public:
    static constexpr std::string_view kThrottleAxis = "Vertical";
    static constexpr std::string_view kSteeringAxis = "Horizontal";
    static constexpr std::string_view kBrakeButton = "Brake";

    // No gate: the input always drives.
    void set_gate(std::function<bool()> open) { gate_ = std::move(open); }
    bool gate_open() const { return !gate_ || gate_(); }

    void on_update() override;
    void on_disable() override;

private:
    void let_go();

    // The parts it drives with, looked up again only when the object gained a
    // component (components are only ever added, and live as long as their
    // object, so the pointers cannot dangle): a lookup every frame was a
    // measurable part of a headless run.
    void find_parts();

    VehicleController* controller_ = nullptr;
    Autopilot* pilot_ = nullptr;
    std::size_t components_seen_ = 0;
    bool driving_ = false;  // the player's input is on the controller
    std::function<bool()> gate_;
};

}  // namespace vehicle
