#include "vehicle/ground_ray.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <utility>

#include "engine/physics/physics_world.h"
#include "engine/physics/static_grid.h"

namespace vehicle {

namespace {

// Bullet's ray result filter: not the vehicle, not triggers, and the collision
// filter groups as Bullet applies them.
struct Closest final : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& from, const btVector3& to, const btCollisionObject* self,
            int group = btBroadphaseProxy::DefaultFilter)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = group;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

// Bullet's ray test of one object, as the wheels always had it: its GJK cast
// (exact on boxes but now and then missing on very long ones), then its plain
// test when that missed.
void bullet_ray_test(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                     GroundHit& best) {
    const btTransform from_t(btQuaternion::getIdentity(), from);
    const btTransform to_t(btQuaternion::getIdentity(), to);
    for (const bool gjk : {true, false}) {
        // A fresh callback for each pass keeps the GJK flag out of the second. There is no self to
        // skip, since process has filtered the object already.
        Closest hit(from, to, nullptr);
        // Starting from the best fraction so far makes Bullet drop farther hits: with 0.4 already
        // found, a surface at 0.6 counts as a miss in both passes.
        hit.m_closestHitFraction = best.fraction;
        if (gjk) hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(from_t, to_t, const_cast<btCollisionObject*>(o),
                                        o->getCollisionShape(), o->getWorldTransform(), hit);
        if (hit.hasHit()) {
            best.object = o;
            best.point = hit.m_hitPointWorld;
            best.normal = hit.m_hitNormalWorld.normalized();
            best.fraction = hit.m_closestHitFraction;
            return;
        }
    }
}

// The closest hit among the objects offered to it: the exact test on boxes, and
// Bullet's own on any other shape and from inside a box.
class Nearest {
public:
    Nearest(const btVector3& from, const btVector3& to, const btCollisionObject* self,
            int group = btBroadphaseProxy::DefaultFilter)
        : from_(from), to_(to), filter_(from, to, self, group) {}

    // False once nothing can come nearer (the ray starts on a surface).
    bool consider(const btCollisionObject& o) {
        if (best.fraction == btScalar(0)) return false;
        auto* proxy = const_cast<btBroadphaseProxy*>(o.getBroadphaseHandle());
        if (!proxy || !filter_.needsCollision(proxy)) return true;
        const btCollisionShape* shape = o.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            btScalar fraction = 0;
            btVector3 normal;
            if (segment_enters_box(from_, to_, o.getWorldTransform(),
                                   box->getHalfExtentsWithMargin(), fraction, normal)) {
                if (fraction < best.fraction) {
                    best.object = &o;
                    best.fraction = fraction;
                    best.normal = normal;
                    best.point = from_.lerp(to_, fraction);
                }
                return true;
            }
            if (!inside(from_, o, *box)) return true;
        }
        bullet_ray_test(from_, to_, &o, best);
        return true;
    }

    GroundHit best;

private:
    // Uses the same half extents, margin included, as the slab test, so both judge the same box.
    static bool inside(const btVector3& p, const btCollisionObject& o, const btBoxShape& box) {
        const btVector3 local = o.getWorldTransform().invXform(p);
        const btVector3& h = box.getHalfExtentsWithMargin();
        return btFabs(local.x()) <= h.x() && btFabs(local.y()) <= h.y() &&
               btFabs(local.z()) <= h.z();
    }

    btVector3 from_;
    btVector3 to_;
    Closest filter_;
};

// Walks the broadphase's boxes along the ray, as Bullet's own ray test does.
struct Walk final : btBroadphaseRayCallback {
    Walk(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : nearest(from, to, self) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        return nearest.consider(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    Nearest nearest;
};

// The segment's box: a segment that enters a shape passes through the shape's box
// in the broadphase.
struct SegmentBox {
    SegmentBox(const btVector3& from, const btVector3& to) : lo(from), hi(from) {
        lo.setMin(to);
        hi.setMax(to);
    }
    bool overlaps(const btCollisionObject& o) const {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        return proxy && lo.x() <= proxy->m_aabbMax.x() && hi.x() >= proxy->m_aabbMin.x() &&
               lo.z() <= proxy->m_aabbMax.z() && hi.z() >= proxy->m_aabbMin.z() &&
               lo.y() <= proxy->m_aabbMax.y() && hi.y() >= proxy->m_aabbMin.y();
    }
    btVector3 lo;
    btVector3 hi;
};

}  // namespace

// Slab method: the segment is in the box while it is between all three pairs of faces. For half
// extents of 1, going from (0, 3, 0) to (0, -1, 0), y gives 1 and 0.5, swapped to enter at 0.5 and
// leave at 1, so the normal is +y.
bool segment_enters_box(const btVector3& from, const btVector3& to, const btTransform& box,
                        const btVector3& half_extents, btScalar& fraction, btVector3& normal) {
    // In the box's frame the faces are axis-aligned. Rotation and translation keep ratios along
    // the segment, so the fraction found here holds in world space as well.
    const btVector3 f = box.invXform(from);
    const btVector3 d = box.getBasis().transpose() * (to - from);
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar h = half_extents[i];
        // Parallel to this pair of faces: the segment is either outside them for its whole length,
        // or they set no limit. Dividing by zero here could give NaN.
        if (d[i] == btScalar(0)) {
            if (f[i] < -h || f[i] > h) return false;
            continue;
        }
        btScalar t0 = (-h - f[i]) / d[i];
        btScalar t1 = (h - f[i]) / d[i];
        btScalar s = -1;  // the face entered: -h when moving up the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The last slab entered decides the face that is hit; leaving one slab before entering
        // another is a miss.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = btMin(leave, t1);
        if (enter > leave) return false;
    }
    // Starting inside (or a segment along no axis at all) is not an entry.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    btVector3 local_normal(0, 0, 0);
    local_normal[axis] = side;
    fraction = enter;
    normal = box.getBasis() * local_normal;
    return true;
}

GroundHit cast_ground_ray(btCollisionWorld& world, const btCollisionObject* self,
                          const btVector3& from, const btVector3& to) {
    Walk walk(from, to, self);
    world.getBroadphase()->rayTest(from, to, walk);
    return walk.nearest.best;
}

GroundHit cast_ground_ray(const engine::PhysicsWorld& world, const btCollisionObject* self,
                          const btVector3& from, const btVector3& to) {
    Nearest nearest(from, to, self);
    bool more = true;
    world.static_solids().visit_near(from, to, [&](const btCollisionObject& o) {
        more = nearest.consider(o);
        return more;
    });
    const SegmentBox box(from, to);
    const std::size_t bodies = world.body_count();
    for (std::size_t i = 0; more && i < bodies; ++i) {
        const btCollisionObject& o = world.bullet_body(i);
        if (&o != self && box.overlaps(o)) more = nearest.consider(o);
    }
    return nearest.best;
}

GroundHit cast_sight_ray(const engine::PhysicsWorld& world, const btVector3& from,
                         const btVector3& to) {
    // Of every group, so that camera-only colliders are met too.
    Nearest nearest(from, to, nullptr, btBroadphaseProxy::AllFilter);
    world.static_solids().visit_near(
        from, to, [&](const btCollisionObject& o) { return nearest.consider(o); });
    return nearest.best;
}

}  // namespace vehicle
