#pragma once
// The wheels' ray test: the closest solid hit of a segment, skipping the
// vehicle's own body and trigger volumes (a stop volume across the road would
// lift the wheels off it).
//
// Against boxes (every road piece and every car) it is an exact segment-box
// test; any other shape goes to Bullet's own ray test. Bullet tests a box as a
// box shrunk by its collision margin and rounded by it again, so within a
// margin (4 cm) of a box's edge its hit lies up to a margin lower and its normal
// leans outwards, where ours stays on the face; elsewhere the two agree, and a
// ray that hits one hits the other. A segment that starts inside a box is left
// to Bullet too, so that what it reports there stays Bullet's.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace vehicle {

struct GroundHit {
    const btCollisionObject* object = nullptr;  // null: no hit
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};  // unit, against the ray
    btScalar fraction = 1;      // of the way from `from` to `to`
    bool hit() const { return object != nullptr; }
};

// The closest hit of from -> to among solid objects other than `self`.
GroundHit cast_ground_ray(btCollisionWorld& world, const btCollisionObject* self,
                          const btVector3& from, const btVector3& to);

// The segment from -> to against a box of `half_extents` placed at `box`: the
// fraction where it enters and the face's outward normal. False when it misses,
// and when `from` is inside the box.
bool segment_enters_box(const btVector3& from, const btVector3& to, const btTransform& box,
                        const btVector3& half_extents, btScalar& fraction, btVector3& normal);

}  // namespace vehicle
