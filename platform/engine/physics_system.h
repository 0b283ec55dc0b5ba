#pragma once
// The frame loop's view of physics: one fixed step at a time. The Bullet world
// implements it; a world without one simply has no physics.

namespace engine {

class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    // Integrates one step of `dt` seconds and delivers the step's trigger events.
    virtual void step(float dt) = 0;
};

}  // namespace engine
