#include "app/autoplay/person_driver.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "app/controls.h"
#include "content/driving_controls.h"
#include "content/mode3_layout.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "vehicle/player_input.h"
#include "vehicle/vehicle_controller.h"

namespace autoplay {

namespace {

// Keys by the window's names: the bindings of app/controls.cpp.
constexpr const char* kThrottleKey = "Up";
constexpr const char* kBrakeKey = "Down";
constexpr const char* kLeftKey = "Left";
constexpr const char* kRightKey = "Right";
constexpr const char* kIndicateLeftKey = "Q";
constexpr const char* kIndicateRightKey = "E";

// The canvas the help lays itself out on; what it shows does not depend on it.
constexpr engine::Vec2 kScreen{1280, 720};

// How a driver handles the bus: the speed on a straight road, the sideways
// acceleration taken in a bend, the braking planned for (well under the brake's
// 6.5 m/s^2), and the crawl at which a stop or a toll gate is entered.
constexpr float kCruise = 12.0f;
constexpr float kBendAcceleration = 2.2f;
constexpr float kPlannedBraking = 2.5f;
constexpr float kCrawl = 4.0f;
// Where a stop marked by the help is reached: its distance reads 0 inside it.
constexpr float kStopMargin = 2.0f;
// A light's stop line: the bus's centre this far short of the junction.
constexpr float kStopShort = 10.0f;
// The indicator goes on this far before a junction, off once past it.
constexpr float kIndicateAhead = 50.0f;
constexpr float kPastJunction = 5.0f;

// Misjudging the lane: a level-long bias and a drift about it, in metres.
constexpr float kBiasMetres = 0.5f;
constexpr float kDriftMetres = 0.6f;
constexpr float kDriftPerSecond = 0.4f;

// A key held down shorter than a frame is not seen; a tap lasts this long.
constexpr double kTapSeconds = 0.1;
// Pressing on without moving this long, the driver backs off and tries again.
constexpr double kStuckSeconds = 4.0;
constexpr double kReverseSeconds = 2.0;

engine::Vec3 flat(engine::Vec3 v) {
    const engine::Vec3 f{v.x, 0, v.z};
    return f.length() > 1e-4f ? f.normalized() : engine::Vec3{0, 0, 1};
}

// Positive to the right of `forward`, radians.
float angle_to(engine::Vec3 forward, engine::Vec3 from, engine::Vec3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float ahead = dx * forward.x + dz * forward.z;
    const float side = dx * forward.z - dz * forward.x;
    return std::atan2(side, ahead);
}

bool stops_the_bus(road_help::ObjectiveKind kind) {
    return kind == road_help::ObjectiveKind::Stop || kind == road_help::ObjectiveKind::DropOff ||
           kind == road_help::ObjectiveKind::TollPlaza;
}

}  // namespace

PersonDriver::PersonDriver(std::vector<road_help::LevelSource> help_sources, std::uint64_t seed)
    : help_(std::move(help_sources)), keys_(game_controls()), rng_(seed) {}

void PersonDriver::start(const content::LevelLayout& layout, int level, bool traffic_rules) {
    seen_.clear();
    junctions_.clear();
    std::normal_distribution<float> bias(0, kBiasMetres);
    error_drift_ = bias(rng_);
    lane_error_ = error_drift_;
    stuck_since_ = -1;
    reverse_until_ = -1;
    widest_ = 0;
    if (!traffic_rules || layout.route.size() < 2) return;
    // The junctions are on the road for anyone to see; which way the bus turns
    // at each is the arrow's (the lane the driver follows).
    const road_help::RouteLine lane(layout.route);
    const content::Mode3Level rules =
        content::parse_mode3_level(layout, static_cast<std::size_t>(level));
    for (const content::TaggedVolume* v : rules.rule_checks()) {
        Junction j{lane.nearest(v->volume.pose.position).along, vehicle::Indicator::Off, false};
        if (v->tag == "Rule_Chek") j.side = vehicle::Indicator::Right;
        if (v->tag == "Rule_ChekL2") j.side = vehicle::Indicator::Left;
        j.signal = v->tag == "rulechek3" || v->tag == "rulechek5";
        junctions_.push_back(j);
    }
    std::sort(junctions_.begin(), junctions_.end(),
              [](const Junction& a, const Junction& b) { return a.at < b.at; });
}

PersonDriver::Sight PersonDriver::look(engine::World& world, kit::LevelEvents& level) {
    help_.sync(world, kScreen);
    engine::Object& bus = level.bus();
    Sight s;
    s.along = seen_.empty() ? 0 : seen_.back().along;
    s.at = world.time().unscaled_time();
    s.bus = bus.transform().position();
    s.forward = flat(bus.transform().forward());
    if (const auto* v = bus.get_component<vehicle::VehicleController>())
        s.speed = v->forward_speed();
    s.held = !content::bus_free(bus.get_component<engine::RigidBody>());
    s.help = help_.shown();
    if (const road_help::ObjectiveTracker* t = help_.tracker()) {
        const road_help::LinePoint lane = t->route().nearest(s.bus, s.along);
        s.along = s.help ? s.help->guidance.along : lane.along;
        widest_ = std::max(widest_, lane.distance);
    }
    return s;
}

const PersonDriver::Sight& PersonDriver::recalled() const {
    const double now = seen_.back().at;
    for (const Sight& s : seen_) {
        if (now - s.at <= kReactionSeconds) return s;
    }
    return seen_.back();
}

// Pure pursuit of a point on the lane a speed's worth ahead, as misjudged; off
// the road, the help's arrow back to it.
float PersonDriver::wanted_steer(const Sight& s) {
    const road_help::ObjectiveTracker* t = help_.tracker();
    if (!t || t->route().empty()) return 0;
    const float speed = std::max(s.speed, 0.0f);
    const float look = std::clamp(4.0f + 0.8f * speed, 7.0f, 22.0f);
    engine::Vec3 aim;
    if (s.help && s.help->guidance.off_road) {
        aim = s.help->guidance.target;
    } else {
        const engine::Vec3 here = t->route().at(s.along + look);
        const engine::Vec3 on = flat(t->route().at(s.along + look + 1) - here);
        aim = here + engine::Vec3{on.z, 0, -on.x} * lane_error_;
    }
    const float alpha = angle_to(s.forward, s.bus, aim);
    const float reach = std::max(2.0f, distance(engine::Vec3{s.bus.x, 0, s.bus.z}, aim));
    const vehicle::VehicleDef def;
    const float wheelbase = def.front_axle_z - def.rear_axle_z;
    const float wheel = std::atan(2 * wheelbase * std::sin(alpha) / reach);
    const float limit = def.max_steer_degrees /
                        (1 + (speed / def.steer_fade_speed) * (speed / def.steer_fade_speed)) *
                        3.14159265f / 180;
    return std::clamp(wheel / limit, -1.0f, 1.0f);
}

float PersonDriver::wanted_speed(const Sight& s, const kit::LevelEvents& level) const {
    const road_help::ObjectiveTracker* t = help_.tracker();
    if (!t || t->route().empty()) return kCrawl;
    float wanted = kCruise;
    // Bends in sight: the sharpest turn over each stretch ahead sets a speed,
    // reached by braking gently before it.
    constexpr float kStep = 5.0f;
    for (float d = 0; d < kSightMetres; d += kStep) {
        const engine::Vec3 a = t->route().at(s.along + d);
        const engine::Vec3 b = t->route().at(s.along + d + kStep);
        const engine::Vec3 c = t->route().at(s.along + d + 2 * kStep);
        const float turn = std::fabs(angle_to(flat(b - a), b, c));
        if (turn < 1e-3f) continue;
        const float bend = std::sqrt(kBendAcceleration * kStep / turn);
        wanted = std::min(wanted, std::sqrt(bend * bend + 2 * kPlannedBraking * d));
    }
    // The help's next stop or toll gate: arrive at a crawl.
    if (s.help && s.help->guidance.next && !s.help->guidance.off_road) {
        const road_help::Objective& o = t->objectives()[*s.help->guidance.next];
        if (stops_the_bus(o.kind)) {
            const float d = std::max(0.0f, s.help->guidance.distance - kStopMargin);
            wanted = std::min(wanted, std::sqrt(kCrawl * kCrawl + 2 * kPlannedBraking * d));
        }
    }
    // A red light at the next junction: stop at its line.
    if (level.signal_red()) {
        for (const Junction& j : junctions_) {
            if (!j.signal || s.along > j.at - kStopShort + 1) continue;
            const float d = j.at - kStopShort - s.along;
            if (d < kSightMetres) wanted = std::min(wanted, std::sqrt(2 * kPlannedBraking * d));
            break;
        }
    }
    if (s.help && s.help->guidance.off_road) wanted = std::min(wanted, kCrawl);
    return wanted;
}

void PersonDriver::hold(const char* key, bool down) {
    keys_.set_key(SDL_GetKeyFromName(key), down);
}

void PersonDriver::tap(const char* key, engine::World& world) {
    hold(key, true);
    tapped_ = key;
    tapped_at_ = world.time().unscaled_time();
}

// The keys only turn the axis on or off (it ramps at the key map's speed), so a
// part turn is the key held on and off: held while the axis is short of the turn
// wanted, let go once past it.
void PersonDriver::press_steer(float wanted) {
    constexpr float kDeadBand = 0.05f;
    bool right = false, left = false;
    if (wanted > kDeadBand) {
        right = steer_keys_ < wanted;
    } else if (wanted < -kDeadBand) {
        left = steer_keys_ > wanted;
    }
    hold(kRightKey, right);
    hold(kLeftKey, left);
}

// Up below the speed wanted; Down to slow down, but never once the bus stands,
// where Down would reverse it.
void PersonDriver::press_pedals(const Sight& s, float wanted) {
    const bool up = s.speed < wanted - 0.5f;
    const bool down = s.speed > wanted + 1.0f && s.speed > 0.8f;
    hold(kThrottleKey, up);
    hold(kBrakeKey, down);
}

// The indicator of the turn at the next junction from kIndicateAhead before it
// until the bus is past it, as the dashboard shows it; off between turns.
void PersonDriver::indicate(engine::World& world, kit::LevelEvents& level, const Sight& s) {
    if (junctions_.empty() || !tapped_.empty()) return;
    auto* v = level.bus().get_component<vehicle::VehicleController>();
    if (!v) return;
    vehicle::Indicator wanted = vehicle::Indicator::Off;
    for (const Junction& j : junctions_) {
        if (s.along > j.at + kPastJunction) continue;
        if (s.along >= j.at - kIndicateAhead) wanted = j.side;
        break;
    }
    const vehicle::Indicator now = v->indicator();
    if (now == wanted) return;
    // A key switches its own side on, or off when it is on.
    const vehicle::Indicator key = wanted == vehicle::Indicator::Off ? now : wanted;
    if (key == vehicle::Indicator::Left) tap(kIndicateLeftKey, world);
    if (key == vehicle::Indicator::Right) tap(kIndicateRightKey, world);
}

void PersonDriver::drive(engine::World& world, kit::LevelEvents& level) {
    seen_.push_back(look(world, level));
    while (seen_.size() > 2 && seen_.back().at - seen_[1].at > kReactionSeconds) seen_.pop_front();
    const double now = seen_.back().at;
    if (!tapped_.empty() && now - tapped_at_ >= kTapSeconds) {
        hold(tapped_.c_str(), false);
        tapped_.clear();
    }
    std::normal_distribution<float> drift(0, kDriftMetres);
    const float dt = 1.0f / 60.0f;
    lane_error_ += (error_drift_ - lane_error_) * kDriftPerSecond * dt +
                   drift(rng_) * std::sqrt(kDriftPerSecond * dt);

    // Where the keys have the wheel: a driver feels it in the hands, at once.
    steer_keys_ = world.input().axis(vehicle::PlayerInput::kSteeringAxis);
    const Sight& s = recalled();
    const float speed = wanted_speed(s, level);
    // Pressing on and going nowhere (the nose in a verge): back off a little.
    const bool pushing = !s.held && speed > 1 && std::fabs(s.speed) < 0.3f;
    if (!pushing) stuck_since_ = -1;
    if (pushing && stuck_since_ < 0) stuck_since_ = now;
    if (stuck_since_ >= 0 && now - stuck_since_ > kStuckSeconds) {
        reverse_until_ = now + kReverseSeconds;
        stuck_since_ = -1;
    }
    if (now < reverse_until_) {
        hold(kThrottleKey, false);
        hold(kBrakeKey, true);
        press_steer(-wanted_steer(s));
    } else {
        press_steer(wanted_steer(s));
        press_pedals(s, speed);
    }
    indicate(world, level, s);
    keys_.write(world.input(), dt);
}

void PersonDriver::let_go(engine::World& world) {
    keys_.release_keys();
    tapped_.clear();
    steer_keys_ = 0;
    keys_.write(world.input(), 1.0f);
}

}  // namespace autoplay
