#include "vehicle/autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object.h"
#include "vehicle/vehicle_controller.h"

namespace vehicle {

using engine::Vec3;

namespace {

// Off the route by more than this, the vehicle was moved (a stop pose) and is
// looked for on the whole route again.
constexpr float kLost = 12.0f;
constexpr float kLookaheadMax = 30.0f;
// Bends closer than this are planned for; beyond it the cruise speed holds.
constexpr float kPlanDistance = 120.0f;
// The share of the steering's reach the plan may use, leaving room to correct.
constexpr float kSteerMargin = 0.8f;
constexpr float kStandstill = 0.5f;

Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

Autopilot::Autopilot(const AutopilotDef& def) : def_(def) {}

void Autopilot::set_route(std::vector<Vec3> points) {
    route_ = Route(std::move(points));
    corner_speeds_.clear();
    segment_ = 0;
    along_ = 0;
    tracking_ = false;
    done_ = false;
}

VehicleController* Autopilot::find_vehicle() {
    if (VehicleController* v = vehicle_.get()) return v;
    vehicle_ = get_component<VehicleController>();
    return vehicle_.get();
}

void Autopilot::on_start() {
    find_vehicle();
}

void Autopilot::on_disable() {
    if (VehicleController* v = vehicle_.get()) v->release_inputs();
}

void Autopilot::track(const Vec3& position) {
    Route::Projection p;
    if (tracking_) {
        // Near where it was, one segment back for a bend it cut.
        const std::size_t from = segment_ > 0 ? segment_ - 1 : 0;
        p = route_.project(position, from, 4);
    }
    if (!tracking_ || p.off > kLost) p = route_.project(position);
    segment_ = p.segment;
    along_ = p.along;
    off_ = p.off;
    tracking_ = true;
}

float Autopilot::steer_towards(const VehicleController& v, const Vec3& position,
                               float speed) const {
    const engine::Transform& t = v.transform();
    const Vec3 forward = flat(t.forward()).normalized();
    const Vec3 right = Vec3::up().cross(forward);
    const Vec3 rear = position + forward * v.def().rear_axle_z;
    const float lookahead =
        std::clamp(def_.lookahead_min + def_.lookahead_per_speed * std::max(speed, 0.0f),
                   def_.lookahead_min, kLookaheadMax);
    const Vec3 aim = flat(route_.point_at(along_ + lookahead) - rear);
    const float x = aim.dot(right);
    const float z = aim.dot(forward);
    const float limit = v.steer_limit_degrees(speed);
    if (z <= 0) return x >= 0 ? 1.0f : -1.0f;  // the aim is behind: full lock its way
    const float curvature = 2 * x / (x * x + z * z);
    const float angle = engine::rad_to_deg(std::atan(curvature * v.wheelbase()));
    return std::clamp(angle / limit, -1.0f, 1.0f);
}

float Autopilot::corner_speed(float curvature) const {
    if (curvature < 1e-4f) return def_.cruise_speed;
    float v = std::min(def_.cruise_speed, std::sqrt(def_.lateral_acceleration / curvature));
    // Slow enough that the steering, which fades with speed, still reaches the bend.
    const VehicleDef& d = vehicle_->def();
    const float needed = engine::rad_to_deg(std::atan(curvature * vehicle_->wheelbase()));
    while (v > 1.0f) {
        const float r = v / d.steer_fade_speed;
        if (needed <= kSteerMargin * d.max_steer_degrees / (1 + r * r)) break;
        v -= 0.25f;
    }
    return v;
}

void Autopilot::plan_corners() {
    // A bend's sharpness: its turn over the length it is spread along, but no
    // longer than the stretch a pursuit cuts across at a polyline's corner.
    const std::size_t n = route_.points().size();
    corner_speeds_.assign(n, def_.cruise_speed);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float spread = 0.5f * (route_.along_at(i + 1) - route_.along_at(i - 1));
        corner_speeds_[i] =
            corner_speed(route_.turn_at(i) / std::clamp(spread, 1.0f, 2 * def_.lookahead_min));
    }
}

float Autopilot::speed_limit() const {
    const auto reach = [&](float at_speed, float distance) {
        return std::sqrt(at_speed * at_speed + 2 * def_.braking * std::max(distance, 0.0f));
    };
    float limit = def_.cruise_speed;
    for (std::size_t i = segment_ + 1; i + 1 < corner_speeds_.size(); ++i) {
        const float ahead = route_.along_at(i) - along_;
        if (ahead > kPlanDistance) break;
        limit = std::min(limit, reach(corner_speeds_[i], ahead));
    }
    return std::min(limit, reach(0, remaining() - 0.5f * def_.arrive_distance));
}

void Autopilot::on_fixed_update() {
    VehicleController* vehicle = find_vehicle();
    if (!vehicle || route_.segment_count() == 0) return;
    VehicleController& v = *vehicle;
    engine::RigidBody* body = v.body();
    if (!body) return;
    if (corner_speeds_.size() != route_.points().size()) plan_corners();
    const Vec3 position = v.transform().position();
    track(position);
    held_ = !body->in_world() || body->is_kinematic() || body->drag() >= def_.hold_drag;
    if (held_) {
        v.set_throttle(0);
        v.set_brake(0);
        v.set_handbrake(false);
        return;
    }
    const float speed = v.forward_speed();
    if (!done_ && remaining() <= def_.arrive_distance) {
        done_ = true;
        if (auto callback = on_done_) callback();
    }
    if (done_) {
        target_speed_ = 0;
        v.set_throttle(0);
        v.set_brake(1);
        v.set_steering(0);
        v.set_handbrake(std::fabs(speed) < kStandstill);
        return;
    }
    target_speed_ = speed_limit();
    const float error = target_speed_ - speed;
    if (error > 0) {
        v.set_throttle(std::clamp(0.5f * error, 0.0f, 1.0f));
        v.set_brake(0);
    } else if (error < -0.3f) {
        v.set_throttle(0);
        v.set_brake(std::clamp(-0.35f * error, 0.0f, 1.0f));
    } else {
        v.set_throttle(0);
        v.set_brake(0);
    }
    v.set_handbrake(false);
    v.set_steering(steer_towards(v, position, speed));
}

}  // namespace vehicle
