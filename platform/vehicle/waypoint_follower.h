#pragma once
// Moves its object along a path of points at a steady speed, turning to face
// where it goes: traffic cars and walking pedestrians.
//
// How it moves depends on what the object is, decided when it first runs:
// - with a kinematic RigidBody (traffic cars): the body is moved kinematically
//   each physics step, so what it meets is pushed and not driven through;
// - with a dynamic RigidBody: its horizontal velocity and its turn are steered
//   each physics step so that it keeps up with its place on the path (friction
//   would hold it back), and gravity and collisions stay physical;
// - with no body (pedestrians): the transform moves every frame.
// A body that turns kinematic or dynamic later (a traffic car another vehicle hits)
// is moved the matching way from the next step on.
//
// Disabled, it stands still and keeps its place on the path; enabled again, it
// goes on from there. At the last point it starts over at the first (loop) or
// stops for good (finished()).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/rigid_body.h"

namespace vehicle {

struct WaypointFollowerDef {
    std::vector<engine::Vec3> path;
    float speed = 8.0f;                // m/s along the path
    float turn_rate_degrees = 180.0f;  // how fast it turns to its heading; 0 turns at once
    bool loop = true;
};

class WaypointFollower final : public engine::Behaviour {
public:
    explicit WaypointFollower(WaypointFollowerDef def = {});

    const std::vector<engine::Vec3>& path() const { return def_.path; }
    // A new path starts at its first point.
    void set_path(std::vector<engine::Vec3> path);
    float speed() const { return def_.speed; }
    void set_speed(float speed) { def_.speed = speed; }
    bool loop() const { return def_.loop; }
    void set_loop(bool loop) { def_.loop = loop; }

    // The index of the point it is heading for.
    std::size_t target_index() const { return target_; }
    bool finished() const { return finished_; }

    void on_fixed_update() override;
    void on_update() override;
    void on_disable() override;

private:
    void decide();
    // Where the object gets to in `dt` seconds from `from`, and the direction it
    // went; advances target_ past the points it reaches. `keep_height`: a dynamic
    // body keeps its height to gravity and the road; the others follow the path's.
    engine::Vec3 advance(const engine::Vec3& from, float dt, bool keep_height,
                         engine::Vec3& heading);
    // The yaw to set to turn towards `heading` within this step, or false when it
    // already faces that way. `untouched`: nobody but us moved the object since
    // our last write, so the cached yaw and heading still hold.
    bool turn(const engine::Vec3& heading, float dt, bool untouched, float& yaw);
    // The turn would leave the yaw as it is again (see settled_).
    bool settled(bool untouched, float dt) const;
    void step_dynamic(engine::RigidBody& body, float dt);

    static constexpr std::size_t kNoTarget = static_cast<std::size_t>(-1);

    WaypointFollowerDef def_;
    engine::Ref<engine::RigidBody> body_;
    engine::Vec3 cursor_{};  // a dynamic body's place on the path
    bool cursor_valid_ = false;
    std::size_t target_ = 0;
    bool finished_ = false;
    bool moved_by_body_ = false;
    bool decided_ = false;
    // On a straight leg the heading never changes: its yaw is worked out once per
    // target, and the rotation is written only while it turns.
    std::size_t yaw_target_ = kNoTarget;
    float heading_yaw_ = 0;
    float yaw_ = 0;
    std::uint64_t written_version_ = ~std::uint64_t{0};
    // The last turn left the yaw as it found it: on a straight leg the yaw settles a
    // rounding away from the heading's, and the same turn would come up step after
    // step. A turn is worked out from the heading's yaw (kept per target), the step
    // and the yaw (ours while untouched) alone, so it holds while those do.
    bool settled_ = false;
    float settled_dt_ = 0;
};

}  // namespace vehicle
