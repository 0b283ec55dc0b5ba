#pragma once
// A rigid body: Bullet integrates it; the game steers it with forces, velocity,
// drag and the kinematic flag.
//
// Invariants:
// - Drag is ours, not Bullet's (Bullet's damping stays 0): every physics step,
//   before Bullet integrates, the linear velocity is multiplied by
//   1 / (1 + drag x dt) and the angular velocity by 1 / (1 + angular_drag x dt).
//   Drag 12 stops a 12 t vehicle within a moment, 0.01 lets it roll.
// - The body is in the physics world while the component is active and enabled.
//   Its btRigidBody lives as long as the component, so a package that holds it
//   (the vehicle) never sees it replaced.
// - The Transform is the game's view of the body. A write by the game (a vehicle
//   placed at a start pose) teleports the body at the next step and keeps its
//   velocity. After each step a dynamic body's pose is written back, and that
//   write does not count as the game's.
// - A kinematic body goes where its Transform is and is never pushed.
//   move_position / move_rotation move it so that Bullet sees the motion as a
//   velocity and pushes what it meets; a plain Transform write is a teleport.
// - Forces are summed until the next step and then cleared. Kinematic bodies
//   ignore forces and velocity writes; a body out of the world (its object
//   inactive) ignores forces and keeps its velocity for when it comes back.
// - The body's origin is its object's position and its centre of mass; the
//   shape is made of the solid colliders on the same object (collider.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s^2 over the next step, whatever the mass
    Impulse,         // N s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

struct RigidBodyDef {
    float mass = 1.0f;
    float drag = 0.0f;
    float angular_drag = 0.05f;
    bool kinematic = false;
    bool use_gravity = true;
    bool freeze_rotation_x = false;
    bool freeze_rotation_y = false;
    bool freeze_rotation_z = false;
    // A dynamic body at rest for a while stops being simulated until something
    // touches, pushes or moves it.
    bool can_sleep = true;
    Vec3 velocity{};
};

class RigidBody final : public Component {
public:
    explicit RigidBody(const RigidBodyDef& def = {});
    ~RigidBody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use_gravity);
    void set_freeze_rotation(bool x, bool y, bool z);
    bool can_sleep() const { return can_sleep_; }
    void set_can_sleep(bool can_sleep);

    Vec3 velocity() const;
    void set_velocity(const Vec3& velocity);
    // Radians per second about the world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& velocity);
    Vec3 point_velocity(const Vec3& world_point) const;

    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic motion that Bullet turns into a velocity for what the body meets;
    // on a dynamic body the same as a Transform write.
    void move_position(const Vec3& position);
    void move_rotation(const Quat& rotation);
    // Both, as one move (one Transform write).
    void move_pose(const Vec3& position, const Quat& rotation);

    bool is_sleeping() const;
    void wake_up();
    bool in_world() const { return world_ != nullptr; }

    // For packages that drive Bullet directly (the vehicle): the Bullet body,
    // null before the component was first enabled, and the world it is in.
    btRigidBody* bullet_body() const { return body_.get(); }
    PhysicsWorld* physics() const { return world_; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    bool unmoved_since_step() const;

    float mass_;
    float drag_;
    float angular_drag_;
    bool kinematic_;
    bool use_gravity_;
    bool freeze_[3];
    bool can_sleep_;
    Vec3 velocity_;  // kept while not in the world
    Vec3 angular_velocity_{};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> empty_shape_;  // a body with no solid collider
    std::unique_ptr<btCompoundShape> compound_;      // more than one, or one off-centre
    std::vector<Collider*> solids_;                  // attached while both are in the world
    std::vector<Collider*> triggers_;
    std::uint64_t synced_version_ = 0;
    std::uint64_t moved_version_ = 0;  // the Transform version written by move_*
    bool awake_at_pull_ = true;
    // Bullet's pose of the body may differ from the one its triggers were placed at.
    bool triggers_behind_ = true;
    // Kinematic: the rotation whose basis the Bullet body holds.
    Quat pushed_rotation_{};
    bool pushed_basis_valid_ = false;
    std::int32_t index_ = -1;
};

}  // namespace engine
