#pragma once
// Drives a vehicle along a route through its controller's inputs only (throttle,
// brake, steering, handbrake); it never moves the body itself. The headless game,
// the end-to-end tests and the demo mode drive with it.
//
// Each physics step:
// - held: while the body is kinematic, out of the world, or has a drag of at
//   least hold_drag (the game holding the vehicle in place), it lets go of the
//   pedals and waits; it drives on by itself once the game releases it;
// - steering: pure pursuit of a point `lookahead` metres ahead on the route,
//   from the rear axle, turned into a share of the wheel angle the steering
//   allows at this speed;
// - speed: the cruise speed, lowered ahead of each bend so that the sideways
//   acceleration stays under lateral_acceleration and the wheels can steer it,
//   and ahead of the end so that it stops there, each reached by braking at
//   most `braking`;
// - done: within arrive_distance of the end it reports done (done() and the
//   callback, once per route) and brakes to a standstill.
//
// Runs on the same object as the VehicleController.

#include <functional>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "vehicle/route.h"

namespace vehicle {

class VehicleController;

struct AutopilotDef {
    float cruise_speed = 11.0f;         // m/s, about 40 km/h
    float lateral_acceleration = 1.8f;  // m/s^2 allowed in bends
    float braking = 2.0f;               // m/s^2 planned slowing for bends and the end
    float lookahead_min = 7.0f;         // m
    float lookahead_per_speed = 0.6f;   // s: the lookahead grows with speed
    float arrive_distance = 1.5f;       // m before the end that count as arrived
    float hold_drag = 5.0f;             // drag from which the vehicle counts as held
};

class Autopilot final : public engine::Behaviour {
public:
    explicit Autopilot(const AutopilotDef& def = {});

    // A new route starts from where the vehicle is on it, and is not done.
    void set_route(std::vector<engine::Vec3> points);
    const Route& route() const { return route_; }
    void set_on_done(std::function<void()> on_done) { on_done_ = std::move(on_done); }

    bool done() const { return done_; }
    bool held() const { return held_; }
    // Arc length driven along the route, and what is left of it.
    float progress() const { return along_; }
    float remaining() const { return route_.length() - along_; }
    float target_speed() const { return target_speed_; }
    // Horizontal distance from the route at the last step.
    float off_route() const { return off_; }

    void on_start() override;
    void on_fixed_update() override;
    void on_disable() override;

private:
    VehicleController* find_vehicle();
    void track(const engine::Vec3& position);
    float steer_towards(const VehicleController& v, const engine::Vec3& position,
                        float speed) const;
    void plan_corners();
    float speed_limit() const;
    float corner_speed(float curvature) const;

    AutopilotDef def_;
    Route route_;
    std::vector<float> corner_speeds_;  // per route point, worked out once per route
    engine::Ref<VehicleController> vehicle_;
    std::function<void()> on_done_;
    std::size_t segment_ = 0;
    float along_ = 0;
    float off_ = 0;
    float target_speed_ = 0;
    bool tracking_ = false;
    bool done_ = false;
    bool held_ = false;
};

}  // namespace vehicle
