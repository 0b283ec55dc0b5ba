#pragma once
// A camera's arm: the line from a pivot on what it follows to its eye. The eye
// keeps out of solid geometry by coming in along the arm to just short of the
// first static solid the arm meets, camera-only colliders included
// (engine/physics/collider.h): a chase camera under a toll plaza's canopy, or in
// a bend beside a hill, comes in towards the bus instead of going through.
//
// The arm is tested as a thin bundle of rays (its line and four beside it,
// `radius` off), and the eye stops `radius` short of the hit, so that the picture's
// near plane stays out of the surface too, not just the eye's point. Only static
// solids count: the followed body and the traffic never push the eye about.

#include "engine/math.h"

namespace engine {
class PhysicsWorld;
class World;
}  // namespace engine

namespace vehicle {

inline constexpr float kArmRadius = 0.3f;

// Where the eye may stand on the arm pivot -> eye: `eye` itself while the arm is
// clear, else the furthest point short of what it meets (the pivot at the least).
engine::Vec3 clear_eye(const engine::PhysicsWorld& world, const engine::Vec3& pivot,
                       const engine::Vec3& eye, float radius = kArmRadius);
// The same in `world`'s physics; a world with no physics has nothing in the way.
engine::Vec3 clear_eye(engine::World& world, const engine::Vec3& pivot, const engine::Vec3& eye,
                       float radius = kArmRadius);

}  // namespace vehicle
