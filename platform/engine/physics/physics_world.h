#pragma once
// The physics of one World, on Bullet: rigid bodies, colliders and trigger events.
//
// One step (called by the frame loop for every 0.02 s of scaled time, after the
// components' on_fixed_update):
//   1. push: bodies and static colliders that the game moved follow their
//      Transforms; triggers of bodies follow their body; drag is applied.
//   2. Bullet steps once by exactly dt (no sub-steps, no interpolation), with
//      trigger pairs' contact points found afresh.
//   3. pull: dynamic bodies that moved write their pose into their Transform.
//   4. trigger contacts of the step are found and their events dispatched
//      (collider.h has the rules).
//
// Bodies and colliders join in on_enable and leave in on_disable; joining or
// leaving during event dispatch is safe, since Bullet is not stepping then.
//
// Tuning (bench/physics_step_bench.cpp): a dynamic AABB tree broadphase whose
// moving boxes are fattened ahead of their motion, so that the level's vehicles
// re-file themselves in the tree every few steps rather than every step;
// AABBs refreshed only for objects that move; static geometry never simulated,
// and filed in a grid of its own for the wheels' rays;
// sleeping dynamic bodies; and buffers reused from step to step, so that a step
// allocates nothing of ours.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/physics_system.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class RigidBody;
class StaticGrid;
class TriggerContacts;
class World;

class PhysicsWorld final : public PhysicsSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float dt) override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(const Vec3& gravity);

    std::uint64_t step_count() const { return steps_; }
    // Wall seconds spent inside Bullet's own step (stepSimulation), summed while
    // timing is on (it is off by default): the baseline a frame is weighed against
    // in bench/autoplay_bench.cpp.
    void set_timing(bool on) { timing_ = on; }
    double bullet_step_seconds() const { return bullet_seconds_; }
    std::size_t body_count() const { return bodies_.size(); }
    std::size_t trigger_contact_count() const;
    World& world() const { return world_; }

    // For packages that drive Bullet directly (the vehicle). Actions run inside
    // Bullet's step, after the bodies moved; they must not call game code.
    btDiscreteDynamicsWorld& bullet_world() { return *dynamics_; }
    // What a short ray of such a package can meet, without walking Bullet's
    // broadphase: the static solid colliders by where they stand (static_grid.h),
    // and the Bullet body of every rigid body in the world, by number.
    const StaticGrid& static_solids() const { return *static_solids_; }
    const btCollisionObject& bullet_body(std::size_t index) const { return *body_objects_[index]; }
    void add_action(btActionInterface& action);
    void remove_action(btActionInterface& action);

private:
    friend class Collider;
    friend class RigidBody;

    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void add_collider(Collider& collider);
    // `notify_own_side`: the collider alone was switched off, so its own object's
    // components hear the exits too.
    void remove_collider(Collider& collider, bool notify_own_side);
    // Takes a collider out without any events (its destructor ran while it was
    // still in the world).
    void forget_collider(Collider& collider);
    // Re-makes a collider's Bullet side after a change of shape or trigger flag;
    // its contacts go on.
    void refresh_collider(Collider& collider);
    void refresh_body_mode(RigidBody& body);

    void home(Collider& collider, RigidBody* body);
    void unhome(Collider& collider);
    void make_standalone(Collider& collider, RigidBody* body);
    void drop_standalone(Collider& collider);
    void rebuild_body_shape(RigidBody& body);
    void rescale_body(RigidBody& body);
    void reshape_standalone(Collider& collider, const Vec3& scale);
    void apply_body_mode(RigidBody& body);
    void insert_body(RigidBody& body);
    void erase_body(RigidBody& body);

    void push_game_moves(float dt);
    // Static colliders the game moved (or rescaled) follow their Transforms.
    void push_static_moves();
    // A body's triggers follow its Bullet pose; `keep_basis` when the body kept the
    // basis they were placed with.
    void place_triggers(RigidBody& body, bool keep_basis);
    void forget_trigger_points();
    void pull_dynamic_poses();
    void collect_trigger_pairs();

    World& world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    struct PairFilter;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<TriggerContacts> contacts_;
    std::unique_ptr<StaticGrid> static_solids_;
    std::vector<RigidBody*> bodies_;
    std::vector<const btCollisionObject*> body_objects_;  // bodies_' Bullet bodies, by index
    std::vector<Collider*> standalone_;                   // colliders with their own Bullet object
    std::uint64_t steps_ = 0;
    std::uint32_t next_collider_id_ = 1;
    bool stepping_ = false;
    bool timing_ = false;
    double bullet_seconds_ = 0;
    // Transform::static_writes() at the last push; none seen before the first.
    std::uint64_t static_writes_seen_ = ~std::uint64_t{0};
};

// The physics of `world`, installed as its PhysicsSystem on first use. Throws
// std::logic_error if the world was given another physics system.
PhysicsWorld& physics_world(World& world);

}  // namespace engine
