/*
 * Turns the bus's place on its route into at most one throttle key and one steering key. keys()
 * finds the level and its bus, route_of() supplies the route from the layout kept for the active
 * scene, and follow() does the geometry without touching any state.
 */
#include "app/autoplay/key_driver.h"

#include <cmath>

#include "app/autoplay/level_player.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/common/level_events.h"
#include "vehicle/route.h"
#include "vehicle/vehicle_controller.h"

namespace autoplay {

namespace {

// Steer when the point ahead is more than this far off the nose (radians).
constexpr float kSteerDeadband = 0.06f;
constexpr float kLookahead = 9.0f;          // metres
// The aim point moves out with speed: at 8 m/s it lies 9 + 0.7 * 8 = 14.6 m further along the
// route.
constexpr float kLookaheadPerSpeed = 0.7f;  // seconds
constexpr float kTightTurn = 0.35f;         // radians: slow down for it

}  // namespace

DrivingKeys KeyDriver::follow(const std::vector<engine::Vec3>& points, engine::Vec3 position,
                              engine::Vec3 forward, float speed) {
    DrivingKeys k;
    if (points.size() < 2) return k;
    const vehicle::Route route(points);
    const float along = route.project(position).along;
    const engine::Vec3 target = route.point_at(along + kLookahead + kLookaheadPerSpeed * speed);
    const float dx = target.x - position.x, dz = target.z - position.z;
    // The heading's angle to the target, positive to the right (x of +z is right).
    const float angle =
        std::atan2(forward.z * dx - forward.x * dz, forward.x * dx + forward.z * dz);
    // Facing +z with the target 1 m to the right and 10 m ahead, angle is atan2(1, 10), about 0.1,
    // so Right is held.
    if (angle > kSteerDeadband) k.steer = "Right";
    if (angle < -kSteerDeadband) k.steer = "Left";
    // From wanted to wanted + 2 neither throttle key is held, which keeps Up and Down from
    // alternating around one speed: 8 to 10 m/s normally, 4 to 6 in a tight turn.
    const float wanted = std::fabs(angle) > kTightTurn ? kCruise * 0.5f : kCruise;
    if (speed < wanted) k.throttle = "Up";
    if (speed > wanted + 2.0f) k.throttle = "Down";
    return k;
}

const std::vector<engine::Vec3>* KeyDriver::route_of(engine::World& world, int level) {
    const std::string scene = world.scenes().active_name();
    if (scene != scene_) {
        // Set before the load, so a scene with no row, or whose file fails to load, is not tried
        // again on every call.
        scene_ = scene;
        layout_.reset();
        for (const LevelMode* m : level_modes()) {
            if (scene != m->scene) continue;
            std::string error;
            layout_ = content::load_mode_layout(paths_.level_file(m->level_file), error);
        }
    }
    if (!layout_ || level < 0 || static_cast<std::size_t>(level) >= layout_->levels.size())
        return nullptr;
    // Points into layout_, so it holds only until a call finds another scene active.
    return &layout_->levels[static_cast<std::size_t>(level)].route;
}

std::optional<DrivingKeys> KeyDriver::keys(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    auto* level = o ? o->get_component<kit::LevelEvents>() : nullptr;
    if (!level || !level->driving()) return std::nullopt;
    const std::vector<engine::Vec3>* route = route_of(world, level->level());
    const auto* bus = level->bus().get_component<vehicle::VehicleController>();
    if (!route || !bus) return std::nullopt;
    const engine::Transform& t = level->bus().transform();
    return follow(*route, t.position(), t.forward(), bus->forward_speed());
}

}  // namespace autoplay
