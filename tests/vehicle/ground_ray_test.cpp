#include "vehicle/ground_ray.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <memory>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_box.h"

using vehicle::cast_ground_ray;
using vehicle::GroundHit;

namespace {

constexpr btScalar kMargin = 0.04f;  // Bullet's box margin: its hits may differ by that

// A bare Bullet world of boxes, the wheels' own kind of scene.
struct Boxes {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~Boxes() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btCollisionObject& add(const btVector3& half, const btTransform& at, bool trigger = false) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        objects.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject& o = *objects.back();
        o.setCollisionShape(shapes.back().get());
        o.setWorldTransform(at);
        if (trigger)
            o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(&o);
        return o;
    }
};

btTransform at(const btVector3& p, const btQuaternion& r = btQuaternion::getIdentity()) {
    return btTransform(r, p);
}

// Bullet's own exact ray test (its GJK cast); not the vehicle, not triggers.
// The wheels used to fall back on its plain test where that missed, which on
// these boxes also meets points up to 40 cm beyond a box's edge.
GroundHit bullet_ray(btCollisionWorld& world, const btCollisionObject* self, const btVector3& from,
                     const btVector3& to) {
    struct Closest final : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return o != self && o->hasContactResponse() &&
                   ClosestRayResultCallback::needsCollision(p);
        }
        const btCollisionObject* self;
    };
    Closest hit(from, to, self);
    hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(from, to, hit);
    GroundHit h;
    if (!hit.hasHit()) return h;
    h.object = hit.m_collisionObject;
    h.point = hit.m_hitPointWorld;
    h.normal = hit.m_hitNormalWorld.normalized();
    h.fraction = hit.m_closestHitFraction;
    return h;
}

// The reference: where the ray meets the plane of a box's top face, nearest
// first, counted only well inside a face (5 cm from its edges), where no side
// face can come first. False when it meets no top face there.
bool top_face_reference(const Boxes& b, const btVector3& from, const btVector3& to,
                        btScalar& fraction, btVector3& normal) {
    bool found = false;
    for (const auto& o : b.objects) {
        if (!o->hasContactResponse()) continue;
        const btTransform& t = o->getWorldTransform();
        const btVector3 h =
            static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 up = t.getBasis().getColumn(1);
        const btVector3 on_face = t(btVector3(0, h.y(), 0));
        const btScalar along = up.dot(to - from);
        if (along >= 0) continue;  // the ray must come down onto the face
        const btScalar f = up.dot(on_face - from) / along;
        if (f < 0 || f > 1 || (found && f >= fraction)) continue;
        const btVector3 local = t.invXform(from.lerp(to, f));
        if (btFabs(local.x()) > h.x() - 0.05f || btFabs(local.z()) > h.z() - 0.05f) continue;
        found = true;
        fraction = f;
        normal = up;
    }
    return found;
}

// Whether the segment enters any solid box grown by `grow` on every side (or
// shrunk, when negative), and whether it starts inside one.
struct Meeting {
    bool enters = false;
    bool starts_inside = false;
    bool any() const { return enters || starts_inside; }
};
Meeting meets(const Boxes& b, const btVector3& from, const btVector3& to, btScalar grow) {
    Meeting m;
    for (const auto& o : b.objects) {
        if (!o->hasContactResponse()) continue;
        const btVector3 h =
            static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin() +
            btVector3(grow, grow, grow);
        const btVector3 start = o->getWorldTransform().invXform(from);
        btScalar f = 0;
        btVector3 n;
        m.enters |= vehicle::segment_enters_box(from, to, o->getWorldTransform(), h, f, n);
        m.starts_inside |=
            btFabs(start.x()) <= h.x() && btFabs(start.y()) <= h.y() && btFabs(start.z()) <= h.z();
    }
    return m;
}

// Distance of p from the nearest edge of the top face of a box, in the face's plane.
btScalar edge_distance(const btCollisionObject& o, const btVector3& p) {
    const btVector3 local = o.getWorldTransform().invXform(p);
    const btVector3 h =
        static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    return btMin(h.x() - btFabs(local.x()), h.z() - btFabs(local.z()));
}

struct Ground {
    const char* name;
    void (*build)(Boxes&);
};

const btQuaternion kSlope(btVector3(0, 0, 1), 0.14f);  // 8 degrees, rising towards +x
const btQuaternion kCamber(btVector3(1, 0, 0.3f).normalized(), -0.09f);

const Ground kGrounds[] = {
    // A road tile of the levels' length (Bullet's own test goes astray on much
    // longer boxes; ours does not, but then there is nothing to compare with).
    {"flat 200 m piece",
     [](Boxes& b) {
         b.add({7, 5, 100}, at({0, -5, 0}));
     }},
    {"slope",
     [](Boxes& b) {
         b.add({7, 5, 20}, at(quatRotate(kSlope, {0, -5, 0}), kSlope));
     }},
    {"camber",
     [](Boxes& b) {
         b.add({7, 5, 20}, at(quatRotate(kCamber, {0, -5, 0}), kCamber));
     }},
    // Two pieces meeting at x = 0, the right one 2 cm higher, and a third after a
    // 30 cm gap.
    {"seams",
     [](Boxes& b) {
         b.add({3.5f, 5, 10}, at({-3.5f, -5, 0}));
         b.add({3.5f, 5, 10}, at({3.5f, -4.98f, 0}));
         b.add({3.5f, 5, 10}, at({10.8f, -5, 0}));
     }},
};

}  // namespace

TEST(GroundRay, MeetsFlatSlopedAndSeamedGroundWhereBulletDoesAndOnTheTrueSurface) {
    // A 1.5 m wheel ray, straight down and leaning as on a pitching bus, over a
    // grid that crosses every edge and seam.
    const btVector3 leans[] = {{0, -1.5f, 0}, {0.2f, -1.45f, -0.3f}, {-0.35f, -1.4f, 0.1f}};
    for (const Ground& g : kGrounds) {
        SCOPED_TRACE(g.name);
        Boxes b;
        g.build(b);
        int hits = 0;
        int rays = 0;
        int on_faces = 0;
        int clear = 0;
        for (btScalar x = -7.6f; x < 14.9f; x += 0.0173f) {
            for (const btScalar z :
                 {-100.3f, -99.99f, -19.9f, -9.99f, -3.1f, 0.0f, 5.7f, 9.995f, 80.0f}) {
                for (const btVector3& lean : leans) {
                    const btVector3 to(x, -0.5f, z);
                    const btVector3 from = to - lean;
                    const GroundHit ours = cast_ground_ray(b.world, nullptr, from, to);
                    const GroundHit theirs = bullet_ray(b.world, nullptr, from, to);
                    ++rays;
                    const Meeting exact = meets(b, from, to, 0);
                    if (!exact.starts_inside) {
                        ASSERT_EQ(ours.hit(), exact.enters) << "x " << x << " z " << z;
                    }
                    // Bullet's cast decides a hit to about a margin either way: a ray
                    // that meets the boxes both grown and shrunk by two margins is a
                    // clear hit, one that meets neither a clear miss.
                    if (meets(b, from, to, 2 * kMargin).any() ==
                        meets(b, from, to, -2 * kMargin).any()) {
                        ++clear;
                        ASSERT_EQ(ours.hit(), theirs.hit()) << "x " << x << " z " << z;
                    }
                    if (!ours.hit()) continue;
                    ++hits;
                    EXPECT_NEAR(ours.fraction, (ours.point - from).length() / lean.length(), 1e-4f);
                    const btScalar from_edge =
                        edge_distance(*ours.object, ours.point) * btFabs(ours.normal.y());
                    if (from_edge > kMargin * 2) {
                        // On a face the two agree; Bullet's cast may turn its normal
                        // inside out there, which is why the wheels no longer use it.
                        EXPECT_LE(ours.point.distance(theirs.point), 0.01f)
                            << "x " << x << " z " << z;
                        EXPECT_GT(btFabs(ours.normal.dot(theirs.normal)), 0.999f)
                            << "x " << x << " z " << z;
                    }
                    btScalar ref_fraction = 0;
                    btVector3 ref_normal;
                    if (top_face_reference(b, from, to, ref_fraction, ref_normal)) {
                        ++on_faces;
                        EXPECT_NEAR(ours.fraction, ref_fraction, 1e-4f) << "x " << x << " z " << z;
                        EXPECT_GT(ours.normal.dot(ref_normal), 0.99999f) << "x " << x << " z " << z;
                    }
                }
            }
        }
        // The grid really is over the ground, and mostly on its faces.
        EXPECT_GT(hits, rays / 4);
        EXPECT_GT(on_faces, hits / 2);
        EXPECT_GT(clear, rays * 3 / 4);
    }
}

TEST(GroundRay, PassesThroughTriggersAndItsOwnVehicleToTheClosestSolid) {
    Boxes b;
    b.add({10, 0.5f, 10}, at({0, -0.5f, 0}));
    b.add({10, 0.5f, 10}, at({0, -3.5f, 0}));                         // further below
    b.add({4, 2, 4}, at({0, 2, 0}), /*trigger=*/true);                // a stop volume
    btCollisionObject& self = b.add({1.5f, 1, 6}, at({0, 1.5f, 0}));  // the bus
    const btVector3 from(0.5f, 1.2f, 0.5f);
    const btVector3 to(0.5f, -5, 0.5f);
    for (const GroundHit& hit :
         {cast_ground_ray(b.world, &self, from, to), bullet_ray(b.world, &self, from, to)}) {
        ASSERT_TRUE(hit.hit());
        EXPECT_EQ(hit.object, b.objects[0].get());
        EXPECT_NEAR(hit.point.y(), 0, 1e-4f);
    }
    // Without `self` to skip, the bus's own box is what the ray starts in: left to
    // Bullet, so the answer is Bullet's.
    const GroundHit ours = cast_ground_ray(b.world, nullptr, from, to);
    const GroundHit theirs = bullet_ray(b.world, nullptr, from, to);
    EXPECT_EQ(ours.hit(), theirs.hit());
    EXPECT_EQ(ours.object, theirs.object);
}

// Through the engine's grid of static boxes and its list of bodies, the wheels
// meet what they met through Bullet's broadphase, to the bit: over tiles of the
// levels' ground, a kerb, a booth turned on the ground, a car, a trigger across
// the road, and after the game moved one box, switched another off and added a
// third.
TEST(GroundRay, ThroughTheEngineGridItMeetsWhatTheBroadphaseMeets) {
    engine_test::SceneFixture f;
    engine::Ref<engine::Object> kerb, booth, car;
    f.load([&](engine::Scene& s) {
        for (const float x : {-250.0f, 250.0f}) {
            engine::make_static_box(
                s, {.name = "tile", .position = {x, -0.5f, 0}, .size = {500, 1, 500}});
        }
        kerb = &engine::make_static_box(
            s, {.name = "kerb", .position = {6.1f, 0.075f, 0}, .size = {0.3f, 0.15f, 80}});
        booth = &engine::make_static_box(s, {.name = "booth",
                                             .position = {-3, 1, 30},
                                             .rotation = engine::Quat::euler(0, 37, 0),
                                             .size = {2, 2, 3}});
        engine::make_static_box(
            s, {.name = "stop", .position = {0, 2, -20}, .size = {12, 4, 3}, .is_trigger = true});
        engine::Object& c = s.create("car");
        c.transform().set_position({2, 0.8f, 10});
        c.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 1200, .kinematic = true});
        c.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.9f, 1.5f, 4.3f}});
        car = &c;
    });
    engine::PhysicsWorld& physics = engine::physics_world(f.world);
    const auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        int hits = 0;
        for (btScalar x = -8.3f; x < 8.3f; x += 0.137f) {
            for (btScalar z = -45.2f; z < 45.2f; z += 0.71f) {
                for (const btVector3& lean :
                     {btVector3(0, -1.5f, 0), btVector3(0.3f, -1.4f, -0.2f)}) {
                    const btVector3 to(x, -0.4f, z);
                    const btVector3 from = to - lean + btVector3(0, 1.5f, 0);
                    const GroundHit grid = cast_ground_ray(physics, nullptr, from, to);
                    const GroundHit tree =
                        cast_ground_ray(physics.bullet_world(), nullptr, from, to);
                    ASSERT_EQ(grid.object, tree.object) << "x " << x << " z " << z;
                    if (!grid.hit()) continue;
                    ++hits;
                    ASSERT_EQ(grid.fraction, tree.fraction) << "x " << x << " z " << z;
                    ASSERT_EQ(grid.normal, tree.normal) << "x " << x << " z " << z;
                }
            }
        }
        EXPECT_GT(hits, 1000);
    };
    compare("as built");
    kerb->transform().set_position({-6.1f, 0.075f, 0});
    booth->get_component<engine::BoxCollider>()->set_enabled(false);
    car->transform().set_position({-2, 0.8f, -12});
    engine::make_static_box(*f.world.scenes().active(),
                            {.name = "island", .position = {4, 0.2f, -30}, .size = {2, 0.4f, 6}});
    f.world.step(0.02f);
    compare("moved, switched off and added");
}

// A tree's crown or a canopy over the road is in the cameras' way alone: a body
// falls through it, the wheels' rays (by the grid and by the broadphase) pass it,
// and only the cameras' sight ray meets it.
TEST(GroundRay, ACameraOnlyBoxStopsTheSightRayAlone) {
    engine_test::SceneFixture f;
    engine::Ref<engine::Object> box;
    f.load([&](engine::Scene& s) {
        engine::Object& crown = s.create("crown");
        crown.transform().set_position({0, 5, 0});
        crown.add_component<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {4, 2, 4}, .camera_only = true});
        engine::Object& b = s.create("falling");
        b.transform().set_position({0, 8, 0});
        b.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 10});
        b.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
        box = &b;
    });
    engine::PhysicsWorld& physics = engine::physics_world(f.world);
    const btVector3 from(1.5f, 9, 0.3f), to(1.5f, 1, 0.3f);  // beside the falling box
    EXPECT_FALSE(cast_ground_ray(physics, nullptr, from, to).hit());
    EXPECT_FALSE(cast_ground_ray(physics.bullet_world(), nullptr, from, to).hit());
    const GroundHit sight = vehicle::cast_sight_ray(physics, from, to);
    ASSERT_TRUE(sight.hit());
    EXPECT_NEAR(sight.point.y(), 6.0f, 0.01f);
    f.world.run_for(1.5);  // 1.5 s of fall: ~11 m, through the crown and on down
    EXPECT_LT(box->transform().position().y, 0.0f);
}
