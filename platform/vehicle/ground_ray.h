#pragma once
// The wheels' ray test: the closest solid hit of a segment, skipping the
// vehicle's own body and trigger volumes (a stop volume across the road would
// lift the wheels off it).
//
// Against boxes (every road piece and every car) it is an exact segment-box
// test; any other shape goes to Bullet's own ray test, as does a segment that
// starts inside a box, so that what is reported there stays Bullet's. Bullet
// meets a box as one shrunk by its collision margin (4 cm) and rounded by it
// again, and its cast stops a centimetre or so off the surface of a 250 m road
// tile; the plain test the wheels fell back on meets points up to 40 cm beyond a
// box's edge. Over ten of the game's levels no wheel ray hit where Bullet's missed
// or the other way round; the hit points differ by 3 mm on average and 4 cm at
// most. Only a ray that passes within about a margin of a box's edge can be a
// hit for one and a miss for the other.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {
class PhysicsWorld;
}

namespace vehicle {

struct GroundHit {
    const btCollisionObject* object = nullptr;  // null: no hit
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};  // unit, against the ray
    btScalar fraction = 1;      // of the way from `from` to `to`
    bool hit() const { return object != nullptr; }
};

// The closest hit of from -> to among solid objects other than `self`, found
// through Bullet's broadphase.
GroundHit cast_ground_ray(btCollisionWorld& world, const btCollisionObject* self,
                          const btVector3& from, const btVector3& to);
// The same hit, found through the engine's grid of static solids and its list of
// bodies instead of the broadphase, which holds the whole level: what the wheels
// use.
GroundHit cast_ground_ray(const engine::PhysicsWorld& world, const btCollisionObject* self,
                          const btVector3& from, const btVector3& to);

// The closest hit of from -> to among the static solids alone, camera-only
// colliders (engine/physics/collider.h) included: what a camera's arm meets.
GroundHit cast_sight_ray(const engine::PhysicsWorld& world, const btVector3& from,
                         const btVector3& to);

// The segment from -> to against a box of `half_extents` placed at `box`: the
// fraction where it enters and the face's outward normal. False when it misses,
// and when `from` is inside the box.
bool segment_enters_box(const btVector3& from, const btVector3& to, const btTransform& box,
                        const btVector3& half_extents, btScalar& fraction, btVector3& normal);

}  // namespace vehicle
