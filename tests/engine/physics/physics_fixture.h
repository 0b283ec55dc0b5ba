#pragma once
// A loaded scene with physics, and a component that writes down the trigger
// events its object receives.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_box.h"

namespace physics_test {

// "<receiver> enter <other>" with the physics step it arrived in.
struct TriggerEvent {
    std::string text;
    std::uint64_t step;
};
using TriggerJournal = std::vector<TriggerEvent>;

class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(TriggerJournal& journal) : journal_(journal) {}
    void on_trigger_enter(engine::Collider& other) override { note("enter", other); }
    void on_trigger_stay(engine::Collider& other) override { note("stay", other); }
    void on_trigger_exit(engine::Collider& other) override { note("exit", other); }

private:
    void note(const char* what, engine::Collider& other) {
        journal_.push_back({object().name() + " " + what + " " + other.object().name(),
                            engine::physics_world(world()).step_count()});
    }
    TriggerJournal& journal_;
};

inline int count(const TriggerJournal& j, const std::string& text) {
    int n = 0;
    for (const auto& e : j) n += e.text == text ? 1 : 0;
    return n;
}

// A box with a rigid body, `size` edge length, at `position`.
inline engine::Object& make_body(engine::Scene& s, const std::string& name,
                                 const engine::Vec3& position, engine::RigidBodyDef body = {},
                                 engine::BoxColliderDef box = {}) {
    engine::Object& o = s.create(name);
    o.transform().set_position(position);
    o.add_component<engine::RigidBody>(body);
    o.add_component<engine::BoxCollider>(box);
    return o;
}

inline engine::RigidBodyDef floating(float mass = 1.0f) {
    engine::RigidBodyDef d;
    d.mass = mass;
    d.use_gravity = false;
    d.angular_drag = 0;
    return d;
}

inline engine::RigidBodyDef kinematic() {
    engine::RigidBodyDef d;
    d.kinematic = true;
    return d;
}

// The ground: a 200 m x 1 m x 200 m static box whose top is at y = 0.
inline engine::Object& make_ground(engine::Scene& s) {
    engine::StaticBoxDef g;
    g.name = "ground";
    g.position = {0, -0.5f, 0};
    g.size = {200, 1, 200};
    return engine::make_static_box(s, g);
}

class PhysicsFixture : public engine_test::SceneFixture {
public:
    engine::PhysicsWorld& physics() { return engine::physics_world(world); }
    // One physics step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(engine::Time::kFixedStep);
    }
};

}  // namespace physics_test
