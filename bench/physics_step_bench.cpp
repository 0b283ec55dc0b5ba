// One physics step of a level-sized scene through the engine, against a bare
// Bullet world stepping the same bodies in the same run.
//
// The scene: a 2 km road of 20 pieces, 50 trigger volumes across it, 20 traffic
// cars on kinematic bodies looping along their stretch with waypoint followers,
// and one 12 t bus on a raycast vehicle driven by the autopilot. Our step is a
// whole frame of one physics step (World::step(0.02)): the fixed updates of the
// autopilot, vehicle and followers, the push and pull of poses, Bullet, and the
// trigger contacts and their events. The bare step moves the same cars, drives
// the same vehicle with a fixed force and steps Bullet: what any game must do.
// The bare world is judged with the settings PhysicsWorld gives its own (the
// fattened broadphase, boxes refreshed only for what moves, no motion-state
// sweep, static geometry asleep), so that the ratio is what our code costs over
// Bullet used directly by someone who tuned it as we did; Bullet at its defaults
// is reported beside it.
// Goals: our step at most 1.0x the tuned bare one, and under 50 us.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_box.h"
#include "ratio.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_parts.h"
#include "vehicle/waypoint_follower.h"

namespace {

// Builds the same road, trigger volumes, cars and bus twice, once as an engine level and once from
// plain Bullet objects, and times one step of each. Both scenes do their building and 200 warm-up
// steps in the constructor, so the timed loops hold nothing but step(). The engine scene leaves
// cars and bus to components and only restarts the bus, while the bare scene moves the cars, sets
// the wheel forces and sends the bus back by itself. The benchmark results reach the goals in
// main() by name.
constexpr float kDt = 0.02f;
constexpr int kRoadPieces = 20;
constexpr float kPiece = 100;
constexpr float kRoadWidth = 14;
constexpr float kRoadStart = -1000;
constexpr int kTriggers = 50;
constexpr int kCars = 20;
constexpr float kBusLane = -1.75f;
constexpr float kCarSpeed = 8;
constexpr float kCruise = 11;
// Full width, height and length; Bullet's box shape takes half of each, so BareScene halves them.
const engine::Vec3 kCarSize{1.8f, 1.5f, 4.2f};

// Piece 0 is centred on z = -950 and piece 19 on 950, so the pieces join into one road from -1000
// to 1000.
float piece_centre(int i) {
    return kRoadStart + kPiece * (static_cast<float>(i) + 0.5f);
}
// Volumes stand 40 m apart, from z = -980 for the first to 980 for the last.
float trigger_z(int i) {
    return kRoadStart + 20 + 40 * static_cast<float>(i);
}

// Car i loops round its own 100 m stretch in the two lanes of the other side.
std::vector<engine::Vec3> car_loop(int i) {
    // Car 0 runs between z = -995 and -905, and car 1 starts at -895, so neighbouring loops don't
    // overlap.
    const float z0 = kRoadStart + kPiece * static_cast<float>(i) + 5;
    // The road's top is at y = 0, so half the car's height puts its underside on the surface.
    const float y = kCarSize.y / 2;
    return {{3.5f, y, z0}, {3.5f, y, z0 + 90}, {6.0f, y, z0 + 90}, {6.0f, y, z0}};
}

std::vector<engine::Vec3> bus_route() {
    std::vector<engine::Vec3> r;
    // Gives 40 points, from z = -990 to 960; the next would be 1010, past the limit of 990.
    for (float z = kRoadStart + 10; z <= -kRoadStart - 10; z += 50) r.push_back({kBusLane, 0, z});
    return r;
}

const engine::Vec3 kBusStart{kBusLane, vehicle::VehiclePartsDef{}.ride_height, kRoadStart + 10};

// ---- ours ---------------------------------------------------------------------------

struct EngineScene {
    engine::World world;
    engine::Ref<vehicle::Autopilot> pilot;
    engine::Ref<engine::Object> bus;

    EngineScene() {
        world.scenes().set_build_list(engine::BuildList({"Level"}));
        world.scenes().register_simple_builder("Level", [this](engine::Scene& s) { build(s); });
        world.scenes().load("Level");
        // build() must have run by the end of this zero-length step, because pilot, which it
        // assigns, is used on the next line.
        world.step(0);
        pilot->set_route(bus_route());
        // A level that ends starts over, so that every step measured is a driving one.
        pilot->set_on_done([this] { restart_pending = true; });
        warm_up();
    }

    void build(engine::Scene& s) {
        for (int i = 0; i < kRoadPieces; ++i) {
            engine::StaticBoxDef road;
            road.name = "road";
            road.position = {0, -0.5f, piece_centre(i)};
            road.size = {kRoadWidth, 1, kPiece};
            engine::make_static_box(s, road);
        }
        for (int i = 0; i < kTriggers; ++i) {
            engine::StaticBoxDef volume;
            volume.name = "volume";
            volume.tag = "chek";
            volume.position = {0, 2, trigger_z(i)};
            volume.size = {kRoadWidth, 4, 3};
            volume.is_trigger = true;
            engine::make_static_box(s, volume);
        }
        for (int i = 0; i < kCars; ++i) {
            engine::Object& car = s.create("car");
            car.set_tag("Car");
            car.transform().set_position(car_loop(i).front());
            engine::RigidBodyDef body;
            body.kinematic = true;
            body.mass = 1200;
            car.add_component<engine::RigidBody>(body);
            engine::BoxColliderDef box;
            box.size = kCarSize;
            car.add_component<engine::BoxCollider>(box);
            vehicle::WaypointFollowerDef path;
            path.path = car_loop(i);
            path.speed = kCarSpeed;
            car.add_component<vehicle::WaypointFollower>(path);
        }
        engine::Object& b = s.create("bus");
        b.set_tag("Player");
        b.transform().set_position(kBusStart);
        vehicle::add_vehicle_parts(b);
        pilot = &b.add_component<vehicle::Autopilot>();
        bus = &b;
    }

    // 200 steps of 0.02 s make four simulated seconds.
    void warm_up() {
        for (int i = 0; i < 200; ++i) step();  // the bus is up to its cruise speed
    }

    void step() {
        world.step(kDt);
        // The done callback only sets the flag, and the bus is moved here, after world.step() has
        // returned. Pose and route both go back to the start, as the finished route has to be
        // given again.
        if (restart_pending) {
            restart_pending = false;
            bus->transform().set_position(kBusStart);
            bus->transform().set_rotation({});
            pilot->set_route(bus_route());
        }
    }

    bool restart_pending = false;
};

// ---- bare Bullet ------------------------------------------------------------------

// The same filter the engine's vehicle needs: not itself, not trigger volumes.
struct SolidRaycaster final : btVehicleRaycaster {
    SolidRaycaster(btCollisionWorld& w, const btCollisionObject& self) : world(w), self(self) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Closest final : btCollisionWorld::ClosestRayResultCallback {
            Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            // Runs for each candidate before the exact ray test. Without the first check a wheel's
            // ray could take its own chassis for the ground; without the second the bus would ride
            // up on trigger volumes, which have no contact response.
            bool needsCollision(btBroadphaseProxy* p) const override {
                const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != self && o->hasContactResponse() &&
                       ClosestRayResultCallback::needsCollision(p);
            }
            const btCollisionObject* self;
        } hit(from, to, &self);
        // Selects Bullet's GJK cast for rays against convex shapes, which all boxes here are, in
        // place of the default subsimplex cast.
        hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.rayTest(from, to, hit);
        // Null tells btRaycastVehicle that the wheel has no ground under it; result is then left
        // as it was.
        if (!hit.hasHit()) return nullptr;
        result.m_hitPointInWorld = hit.m_hitPointWorld;
        result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
        // The vehicle multiplies this fraction by the ray's length to get the distance from the
        // wheel's mounting point to the ground.
        result.m_distFraction = hit.m_closestHitFraction;
        return const_cast<btCollisionObject*>(hit.m_collisionObject);
    }
    btCollisionWorld& world;
    const btCollisionObject& self;
};

struct BareScene {
    // tuned: the settings PhysicsWorld gives its own Bullet world.
    explicit BareScene(bool tuned = false) : tuned_(tuned) {
        if (tuned) {
            broadphase.m_prediction = 1.0f;
            world.setForceUpdateAllAabbs(false);
            world.setSynchronizeAllMotionStates(false);
        }
        build();
    }
    bool tuned_;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes pointers to the four members above, which must therefore be declared, and so
    // constructed, before it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Half extents again, here for a piece of 14 x 1 x 100 m. Each shape is shared by all the
    // bodies of its kind.
    btBoxShape road_shape{btVector3(kRoadWidth / 2, 0.5f, kPiece / 2)};
    btBoxShape volume_shape{btVector3(kRoadWidth / 2, 2, 1.5f)};
    btBoxShape car_shape{btVector3(kCarSize.x / 2, kCarSize.y / 2, kCarSize.z / 2)};
    btBoxShape chassis_box{btVector3(2.55f / 2, 1.5f, 6)};
    btCompoundShape chassis;
    std::vector<std::unique_ptr<btRigidBody>> roads;
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    std::vector<std::unique_ptr<btRigidBody>> cars;
    std::vector<std::vector<engine::Vec3>> car_paths;
    // For each car, the index in its path of the corner it is heading for.
    std::vector<std::size_t> car_target;
    std::unique_ptr<btRigidBody> bus;
    std::unique_ptr<SolidRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    void build() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < kRoadPieces; ++i) {
            roads.push_back(std::make_unique<btRigidBody>(0, nullptr, &road_shape));
            roads.back()->setWorldTransform(at({0, -0.5f, piece_centre(i)}));
            world.addRigidBody(roads.back().get());
            if (tuned_) roads.back()->forceActivationState(ISLAND_SLEEPING);
        }
        for (int i = 0; i < kTriggers; ++i) {
            volumes.push_back(std::make_unique<btCollisionObject>());
            btCollisionObject& v = *volumes.back();
            v.setCollisionShape(&volume_shape);
            v.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
            v.setWorldTransform(at({0, 2, trigger_z(i)}));
            world.addCollisionObject(
                &v, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            v.setActivationState(ISLAND_SLEEPING);
        }
        for (int i = 0; i < kCars; ++i) {
            cars.push_back(std::make_unique<btRigidBody>(0, nullptr, &car_shape));
            btRigidBody& c = *cars.back();
            c.setCollisionFlags(c.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            c.setWorldTransform(at(car_loop(i).front()));
            c.setInterpolationWorldTransform(c.getWorldTransform());
            world.addRigidBody(&c);
            c.setActivationState(DISABLE_DEACTIVATION);
            car_paths.push_back(car_loop(i));
            car_target.push_back(1);
        }
        chassis.addChildShape(at({0, 1.1f, 0}), &chassis_box);
        const float mass = 12000;
        btVector3 inertia;
        chassis.calculateLocalInertia(mass, inertia);
        bus = std::make_unique<btRigidBody>(mass, nullptr, &chassis, inertia);
        bus->setWorldTransform(at(kBusStart));
        world.addRigidBody(bus.get());
        bus->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<SolidRaycaster>(world, *bus);
        const vehicle::VehicleDef d;
        btRaycastVehicle::btVehicleTuning t;
        t.m_suspensionStiffness = d.suspension_stiffness;
        t.m_suspensionCompression = d.damping_compression;
        t.m_suspensionDamping = d.damping_relaxation;
        t.m_maxSuspensionTravelCm = d.suspension_travel * 100;
        t.m_frictionSlip = d.tyre_grip;
        t.m_maxSuspensionForce = 2 * mass * 9.81f;
        vehicle = std::make_unique<btRaycastVehicle>(t, bus.get(), raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const bool front : {true, false}) {
            for (const float side : {-1.0f, 1.0f}) {
                vehicle
                    ->addWheel(btVector3(side * d.half_track, d.wheel_connection_y,
                                         front ? d.front_axle_z : d.rear_axle_z),
                               btVector3(0, -1, 0), btVector3(-1, 0, 0), d.suspension_rest_length,
                               d.wheel_radius, t, front)
                    .m_rollInfluence = d.roll_influence;
            }
        }
        world.addAction(vehicle.get());
        for (int i = 0; i < 200; ++i) step();
    }

    static btTransform at(const engine::Vec3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }

    void step() {
        for (std::size_t i = 0; i < cars.size(); ++i) move_car(i);
        const float speed = bus->getLinearVelocity().z();
        // 33,600 N gives 12 t an acceleration of 2.8 m/s², so without losses 11 m/s takes about
        // 196 steps, just inside the warm-up. Above that speed the bus coasts until it drops below
        // it again.
        const float force = speed < kCruise ? 12000 * 2.8f : 0;
        for (int w = 0; w < 4; ++w) {
            vehicle->applyEngineForce(w >= 2 ? force / 2 : 0, w);
            vehicle->setBrake(0, w);
        }
        // With zero substeps Bullet keeps no time accumulator: each call makes exactly one step of
        // kDt.
        world.stepSimulation(kDt, 0, kDt);
        // Turns back at z = 980, before the road ends at 1000. Only the pose is reset; the
        // velocity stays, so the bus goes on at cruise speed.
        if (bus->getWorldTransform().getOrigin().z() > -kRoadStart - 20) {
            bus->setWorldTransform(at(kBusStart));
        }
    }

    void move_car(std::size_t i) {
        btRigidBody& c = *cars[i];
        const btVector3 from = c.getWorldTransform().getOrigin();
        const engine::Vec3& p = car_paths[i][car_target[i]];
        btVector3 d = btVector3(p.x, p.y, p.z) - from;
        const float step = kCarSpeed * kDt;
        // A step is 0.16 m. With 0.1 m left the car moves just that 0.1 m, lands on the corner and
        // takes the next one, wrapping from 3 to 0. This branch also keeps a zero length out of
        // the division below.
        if (d.length() <= step) {
            car_target[i] = (car_target[i] + 1) % car_paths[i].size();
        } else {
            d *= step / d.length();
        }
        btTransform pose = c.getWorldTransform();
        pose.setOrigin(from + d);
        // Yaw from the direction of travel: 0 along +z, a quarter turn along +x.
        pose.setRotation(btQuaternion(btVector3(0, 1, 0), std::atan2(d.x(), d.z())));
        c.setWorldTransform(pose);
    }
};

void BM_EngineStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.step();
    // Read once after the loop, so it shows the contacts at the last step, not an average.
    state.counters["contacts"] =
        static_cast<double>(engine::physics_world(scene.world).trigger_contact_count());
}
BENCHMARK(BM_EngineStep)->MinTime(2.0);

void BM_BareBulletStep(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_BareBulletStep)->MinTime(2.0);

void BM_BareBulletTunedStep(benchmark::State& state) {
    BareScene scene(true);
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_BareBulletTunedStep)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    bench::compares(
        "physics_step_bench",
        "one engine frame of a level-sized scene (World::step, 20 cars, 50 "
        "triggers, a bus on the autopilot) against bare Bullet stepping the same bodies with the "
        "engine's settings (and, report only, at Bullet's defaults)");
    const std::string ours = "BM_EngineStep/min_time:2.000";
    return bench::run(argc, argv,
                      {{ours, "BM_BareBulletTunedStep/min_time:2.000", 1.0},
                       // report only: against Bullet at its default settings
                       {ours, "BM_BareBulletStep/min_time:2.000", 0.0}},
                      {{ours, 50000.0}});
}
