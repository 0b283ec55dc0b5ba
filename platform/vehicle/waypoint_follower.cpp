#include "vehicle/waypoint_follower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/object.h"
#include "engine/std_compat.h"
#include "engine/time.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;

namespace {

float wrap_degrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

float heading_yaw(const Vec3& heading) {
    return engine::rad_to_deg(std::atan2(heading.x, heading.z));
}

bool flat(const Vec3& heading) {
    return std::fabs(heading.x) + std::fabs(heading.z) < 1e-6f;
}

// Bit for bit: 0 and -0 are not the same input here.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

float flat_distance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// A dynamic body catches up with its place on the path at up to this many times
// its speed, and gives up on a place more than kGiveUp metres away.
constexpr float kCatchUp = 1.5f;
constexpr float kGiveUp = 2.0f;

}  // namespace

WaypointFollower::WaypointFollower(WaypointFollowerDef def) : def_(std::move(def)) {}

void WaypointFollower::set_path(std::vector<Vec3> path) {
    def_.path = std::move(path);
    target_ = 0;
    finished_ = false;
    yaw_target_ = kNoTarget;
}

Vec3 WaypointFollower::advance(const Vec3& from, float dt, bool keep_height, Vec3& heading) {
    heading = {};
    if (def_.path.empty() || finished_) return from;
    float left = std::max(def_.speed, 0.0f) * dt;
    Vec3 at = from;
    // A path whose points coincide would never use up the step.
    for (std::size_t guard = 2 * def_.path.size() + 2; left > 0 && guard > 0; --guard) {
        Vec3 target = def_.path[target_];
        if (keep_height) target.y = at.y;
        const Vec3 d = target - at;
        const float dist = d.length();
        if (dist > left) {
            at += d * (left / dist);
            heading = d;
            break;
        }
        at = target;
        left -= dist;
        if (dist > 1e-6f) heading = d;
        if (target_ + 1 < def_.path.size()) {
            ++target_;
        } else if (def_.loop) {
            target_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    return at;
}

bool WaypointFollower::turn(const Vec3& heading, float dt, bool untouched, float& yaw) {
    if (!untouched || target_ != yaw_target_) {
        heading_yaw_ = heading_yaw(heading);
        yaw_target_ = target_;
    }
    const float current = untouched ? yaw_ : object().transform().rotation().yaw_degrees();
    bool turning = false;
    if (current == heading_yaw_) {  // on a straight leg, facing along it: nothing to turn
        yaw_ = current + 0.0f;      // as the turn by a difference of 0 below would leave it
    } else {
        float diff = wrap_degrees(heading_yaw_ - current);
        if (def_.turn_rate_degrees > 0) {
            const float most = def_.turn_rate_degrees * dt;
            diff = std::clamp(diff, -most, most);
        }
        yaw_ = current + diff;
        turning = std::fabs(diff) > 1e-4f;
    }
    settled_ = !turning && same(yaw_, current);
    settled_dt_ = dt;
    yaw = yaw_;
    return turning;
}

bool WaypointFollower::settled(bool untouched, float dt) const {
    return settled_ && untouched && target_ == yaw_target_ && same(settled_dt_, dt);
}

void WaypointFollower::decide() {
    if (decided_) return;
    body_ = get_component<engine::RigidBody>();
    moved_by_body_ = body_.get() != nullptr;
    decided_ = true;
}

void WaypointFollower::on_fixed_update() {
    decide();
    if (!moved_by_body_) {
        engine::Behaviour::on_fixed_update();  // the transform moves per frame instead
        return;
    }
    engine::RigidBody* body = body_.get();
    if (!body || !body->in_world()) return;
    const float dt = time().delta_time();
    if (!body->is_kinematic()) {
        step_dynamic(*body, dt);
        return;
    }
    cursor_valid_ = false;
    const bool untouched = object().transform().version() == written_version_;
    const Vec3 from = object().transform().position();
    Vec3 heading;
    const Vec3 to = advance(from, dt, /*keep_height=*/false, heading);
    float yaw = 0;
    const bool turning =
        !flat(heading) && !settled(untouched, dt) && turn(heading, dt, untouched, yaw);
    const bool moving = !(to == from);
    if (turning && moving) {
        body->move_pose(to, Quat::axis_angle(Vec3::up(), yaw));
    } else if (turning) {
        body->move_rotation(Quat::axis_angle(Vec3::up(), yaw));
    } else if (moving) {
        body->move_position(to);
    }
    written_version_ = object().transform().version();
}

void WaypointFollower::step_dynamic(engine::RigidBody& body, float dt) {
    const Vec3 from = object().transform().position();
    if (!cursor_valid_ || flat_distance(cursor_, from) > kGiveUp) cursor_ = from;
    cursor_valid_ = true;
    Vec3 heading;
    cursor_ = advance(cursor_, dt, /*keep_height=*/true, heading);
    // Friction and knocks slow a dynamic body: it chases its place on the path,
    // unless something holds it so far back that chasing would fling it.
    Vec3 chase = (cursor_ - from) / dt;
    chase.y = 0;
    const float most = kCatchUp * std::max(def_.speed, 0.0f);
    if (chase.length() > most) chase = chase.normalized() * most;
    chase.y = body.velocity().y;
    body.set_velocity(chase);
    float yaw = 0;
    // Physics writes its pose every step: nothing cached about it holds.
    if (flat(heading) || !turn(heading, dt, false, yaw)) {
        body.set_angular_velocity({});
        return;
    }
    const float diff = wrap_degrees(yaw - object().transform().rotation().yaw_degrees());
    body.set_angular_velocity({0, engine::deg_to_rad(diff) / dt, 0});
}

void WaypointFollower::on_update() {
    decide();
    if (moved_by_body_) {
        engine::Behaviour::on_update();  // the body moves per physics step instead
        return;
    }
    const float dt = time().delta_time();
    if (dt <= 0) return;
    engine::Transform& t = object().transform();
    const bool untouched = t.version() == written_version_;
    Vec3 heading;
    const Vec3 to = advance(t.position(), dt, /*keep_height=*/false, heading);
    float yaw = 0;
    if (!flat(heading) && !settled(untouched, dt) && turn(heading, dt, untouched, yaw)) {
        t.set_pose(to, Quat::axis_angle(Vec3::up(), yaw));
    } else {
        t.set_position(to);
    }
    written_version_ = t.version();
}

void WaypointFollower::on_disable() {
    cursor_valid_ = false;
    // A dynamic body would coast on with the last velocity it was given.
    engine::RigidBody* body = body_.get();
    if (!moved_by_body_ || !body || body->is_kinematic() || !body->in_world()) return;
    body->set_velocity({0, body->velocity().y, 0});
    body->set_angular_velocity({});
}

}  // namespace vehicle
