/*
 * Steps Bullet-backed bodies at the fixed rate, usually one physics step per frame, and compares
 * the result with values worked out from the step length. The tests cover drag, force modes,
 * sleeping, kinematic motion, deactivation and time scaling. Much of it concerns the two-way link
 * between a transform and its Bullet body: a game write to the transform places the body, while
 * the body's own motion is written back and must not be taken for such a write.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "physics_fixture.h"

using engine::ForceMode;
using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::RigidBody;
using engine::Scene;
using engine::Vec3;
using physics_test::PhysicsFixture;

namespace {
constexpr float kDt = static_cast<float>(engine::Time::kFixedStep);
}  // namespace

TEST(RigidBodyDrag, ScalesVelocityByOneOverOnePlusDragDtEveryStep) {
    // The hold and release values of every level controller, and none.
    for (const float drag : {0.0f, 0.01f, 0.19f, 5.0f, 12.0f, 30.0f, 100.0f}) {
        SCOPED_TRACE(drag);
        PhysicsFixture f;
        Ref<RigidBody> body;
        f.load([&](Scene& s) {
            auto def = physics_test::floating();
            def.drag = drag;
            def.angular_drag = drag;
            def.velocity = {0, 0, 20};
            body = s.create("b").add_component<RigidBody>(def);
            body->object().add_component<engine::BoxCollider>();
        });
        body->set_angular_velocity({0, 2, 0});
        const int steps = 50;
        f.steps(steps);
        // Both drags hold the same value, so one factor serves linear and angular speed. Each step
        // divides speed by 1 + drag * dt: at drag 5 that is 1.1, and after 50 steps 20 m/s has
        // shrunk to about 0.17.
        const double factor = std::pow(1.0 / (1.0 + drag * kDt), steps);
        EXPECT_NEAR(body->velocity().z, 20 * factor, 1e-4 * 20);
        EXPECT_NEAR(body->angular_velocity().y, 2 * factor, 1e-4 * 2);
    }
}

TEST(RigidBodyForces, EachModeChangesVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected_dv;  // for a push of 8 on a body of 4 kg, after one step
    };
    // With a 0.02 s step, 8 on 4 kg gives 0.04 m/s as a force, 0.16 as an acceleration, 2 as an
    // impulse and 8 as a velocity change; mass counts in the first and third, the step length in
    // the first two.
    const float push = 8;
    const float mass = 4;
    for (const Case c :
         {Case{ForceMode::Force, push / mass * kDt}, Case{ForceMode::Acceleration, push * kDt},
          Case{ForceMode::Impulse, push / mass}, Case{ForceMode::VelocityChange, push}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsFixture f;
        Ref<RigidBody> body;
        f.load([&](Scene& s) {
            body = physics_test::make_body(s, "b", {}, physics_test::floating(mass))
                       .get_component<RigidBody>();
        });
        body->add_force({push, 0, 0}, c.mode);
        f.steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected_dv, 1e-5);
        f.steps(1);  // forces last one step
        EXPECT_NEAR(body->velocity().x, c.expected_dv, 1e-5);
    }
}

TEST(RigidBodyForces, AnUpwardAccelerationLiftsLightAndHeavyBodiesAlike) {
    // The blast: 800 upwards in acceleration mode, once, whatever the mass.
    PhysicsFixture f;
    Ref<RigidBody> light;
    Ref<RigidBody> heavy;
    f.load([&](Scene& s) {
        physics_test::make_ground(s);
        engine::RigidBodyDef d;
        d.mass = 1;
        light = physics_test::make_body(s, "light", {-5, 0.5f, 0}, d).get_component<RigidBody>();
        d.mass = 10000;
        heavy = physics_test::make_body(s, "heavy", {5, 0.5f, 0}, d).get_component<RigidBody>();
    });
    f.steps(5);  // settled on the ground
    for (RigidBody* b : {light.get(), heavy.get()})
        b->add_force({0, 800, 0}, ForceMode::Acceleration);
    f.steps(1);
    // Gravity acts in the same step as the push: 790.19 * 0.02 is about 15.8 m/s. Mass does not
    // enter, so 1 kg and 10000 kg share one expectation.
    const float expected = (800 - 9.81f) * kDt;
    EXPECT_NEAR(light->velocity().y, expected, 0.05f);
    EXPECT_NEAR(heavy->velocity().y, expected, 0.05f);
    // After the first step both are near y = 0.8, and 40 steps of slowing from 15.8 m/s add about
    // 9.4 m, which just clears the limit of 10.
    f.steps(40);
    const float light_y = light->transform().position().y;
    EXPECT_GT(light_y, 10.0f);
    EXPECT_NEAR(heavy->transform().position().y, light_y, 1e-3f);
}

TEST(RigidBodySync, GameWritesTeleportTheBodyAndKeepItsVelocity) {
    PhysicsFixture f;
    Ref<RigidBody> body;
    f.load([&](Scene& s) {
        auto d = physics_test::floating();
        d.velocity = {0, 0, 3};
        body = physics_test::make_body(s, "bus", {}, d).get_component<RigidBody>();
    });
    f.steps(10);
    const engine::Quat stop_rotation = engine::Quat::euler(0, 90, 0);
    // The next step picks these writes up as a new pose and carries on from there at the old
    // velocity, so z ends at -7 + 3 * 0.02 = -6.94. The turn does not redirect the velocity, which
    // stays along world z.
    body->transform().set_position({50, 2, -7});
    body->transform().set_rotation(stop_rotation);
    f.steps(1);
    const Vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, 50, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, -7 + 3 * kDt, 1e-4);
    EXPECT_NEAR(body->transform().rotation().yaw_degrees(), 90, 1e-2);
    EXPECT_NEAR(body->velocity().z, 3, 1e-5);
}

TEST(RigidBodySync, ABodyAtRestFallsAsleepAndWakesWhenPushed) {
    // Its own pose write-back must not read as a game move, or it never sleeps.
    PhysicsFixture f;
    Ref<RigidBody> body;
    f.load([&](Scene& s) {
        physics_test::make_ground(s);
        body = physics_test::make_body(s, "crate", {0, 0.6f, 0}).get_component<RigidBody>();
    });
    f.world.run_for(4.0, kDt);
    EXPECT_TRUE(body->is_sleeping());
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    body->add_force({0, 0, 10}, ForceMode::VelocityChange);
    f.steps(1);
    EXPECT_FALSE(body->is_sleeping());
    EXPECT_GT(body->transform().position().z, 0.05f);
}

TEST(RigidBodyKinematic, IsNeverPushedAndIsPushedAgainOnceDynamic) {
    PhysicsFixture f;
    Ref<RigidBody> car;
    Ref<RigidBody> ram;
    f.load([&](Scene& s) {
        physics_test::make_ground(s);
        car = physics_test::make_body(s, "car", {0, 0.5f, 0}, physics_test::kinematic())
                  .get_component<RigidBody>();
        engine::RigidBodyDef heavy;
        heavy.mass = 12000;
        ram = physics_test::make_body(s, "ram", {0, 0.5f, -3}, heavy).get_component<RigidBody>();
    });
    // The force lasts one step, so it is added again before each of the 50. At 6 m/s2 the ram
    // would cover about 3 m in that second without friction, more than the 2 m gap to the car.
    const auto push = [&] {
        for (int i = 0; i < 50; ++i) {
            ram->add_force({0, 0, 12000 * 6.0f});
            f.steps(1);
        }
    };
    push();
    EXPECT_NEAR(car->transform().position().z, 0, 1e-5);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 1e-5);  // no gravity either
    // Two 1 m boxes touch with their centres 1 m apart, at z = -1; the extra 0.1 allows for slight
    // overlap in the contact.
    EXPECT_LT(ram->transform().position().z, -0.9f);         // stopped by the car
    car->set_kinematic(false);
    push();
    EXPECT_GT(car->transform().position().z, 1.0f);
}

TEST(RigidBodyKinematic, MovesByMovePositionBecomeVelocityTeleportsDoNot) {
    PhysicsFixture f;
    Ref<RigidBody> platform;
    f.load([&](Scene& s) {
        platform = physics_test::make_body(s, "p", {}, physics_test::kinematic())
                       .get_component<RigidBody>();
    });
    // Moving 0.04 m per 0.02 s step reads as 2 m/s.
    for (int i = 1; i <= 5; ++i) {
        platform->move_position({0, 0, 0.04f * static_cast<float>(i)});
        f.steps(1);
    }
    EXPECT_NEAR(platform->velocity().z, 2.0f, 1e-3);
    // Position and turn in one move are motion too, linear and angular.
    for (int i = 6; i <= 10; ++i) {
        // The angle starts at 0.4 degrees for i = 6 and grows by as much each step: 20 degrees, or
        // about 0.35 rad, per second. The position goes on at the earlier pace.
        platform->move_pose({0, 0, 0.04f * static_cast<float>(i)},
                            Quat::axis_angle(Vec3::up(), 0.4f * static_cast<float>(i - 5)));
        f.steps(1);
    }
    EXPECT_NEAR(platform->velocity().z, 2.0f, 1e-3);
    EXPECT_NEAR(platform->angular_velocity().y, engine::deg_to_rad(0.4f) / kDt, 1e-3);
    // A transform write is a placement, not motion. Taken as motion, the jump from 0.4 to 30 would
    // read as 1480 m/s.
    platform->transform().set_position({0, 0, 30});
    f.steps(1);
    EXPECT_NEAR(platform->velocity().z, 0.0f, 1e-5);
    EXPECT_NEAR(platform->transform().position().z, 30, 1e-5);
}

TEST(RigidBodyKinematic, BulletHoldsTheTransformsTurnThroughTurnsStraightsAndModeChanges) {
    // The push keeps a kinematic body's basis while it only moves, and so do its
    // triggers: every way its turn can change must still reach Bullet, for both.
    PhysicsFixture f;
    Ref<RigidBody> car;
    const btVector3 ahead(0.5f, 0, 2);  // the car's volume sits off its origin
    f.load([&](Scene& s) {
        car = physics_test::make_body(s, "car", {0, 5, 0}, physics_test::kinematic(),
                                      {.size = {1, 1, 3},
                                       .centre = {ahead.x(), ahead.y(), ahead.z()},
                                       .is_trigger = true})
                  .get_component<RigidBody>();
    });
    // Finds the sensor's own collision object, which is separate from the body's. The pointer is
    // cast to Collider before it becomes untyped, because the user pointer is compared as a bare
    // address and a base's address can differ from the derived object's.
    const auto volume = [&]() -> const btCollisionObject& {
        const void* collider = static_cast<const engine::Collider*>(
            car->object().get_component<engine::BoxCollider>());
        const auto& objects =
            engine::physics_world(f.world).bullet_world().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            if (objects[i]->getUserPointer() == collider) return *objects[i];
        }
        throw std::logic_error("the car's volume is not in the Bullet world");
    };
    const auto expect_bullet_matches = [&](const char* after) {
        SCOPED_TRACE(after);
        // The volume where the full product puts it, to the bit.
        const btTransform& body = car->bullet_body()->getWorldTransform();
        EXPECT_TRUE(volume().getWorldTransform() ==
                    body * btTransform(btMatrix3x3::getIdentity(), ahead));
        const btQuaternion held = car->bullet_body()->getWorldTransform().getRotation();
        const Quat want = car->transform().rotation();
        // q and -q are one turn.
        const float dot =
            held.x() * want.x + held.y() * want.y + held.z() * want.z + held.w() * want.w;
        // The dot is the cosine of half the angle between the two turns, so an error of 1 degree
        // gives about 0.99996 and fails.
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
        const btVector3 at = car->bullet_body()->getWorldTransform().getOrigin();
        EXPECT_NEAR(at.z(), car->transform().position().z, 1e-5f);
    };
    // The running target along z, shared by straight and the later move_pose so that each move
    // carries on from the last.
    float z = 0;
    const auto straight = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            car->move_position({0, 5, z += 0.1f});
            f.steps(1);
        }
    };
    car->move_rotation(Quat::axis_angle(Vec3::up(), 30));
    f.steps(1);
    straight(3);
    expect_bullet_matches("a turn, then straight on");
    car->transform().set_rotation(Quat::axis_angle(Vec3::up(), -45));  // a placement
    straight(3);
    expect_bullet_matches("a placement, then straight on");
    car->set_kinematic(false);
    car->set_use_gravity(false);
    // At 2 rad/s, 10 steps turn the car by up to about 0.4 rad, which the transform must follow
    // before the body becomes kinematic again.
    car->set_angular_velocity({0, 2, 0});  // Bullet turns it now
    f.steps(10);
    car->set_kinematic(true);
    // Takes up the z the car now has, in case it drifted while dynamic, so the next move is a
    // small one.
    z = car->transform().position().z;
    straight(3);
    expect_bullet_matches("turned by Bullet while dynamic, then straight on");
    car->move_pose({0, 5, z += 0.1f}, Quat::axis_angle(Vec3::up(), 90));
    f.steps(1);
    straight(2);
    expect_bullet_matches("a move with a turn, then straight on");
}

TEST(RigidBodyLifecycle, ComponentOrderDoesNotMatterAndDeactivationKeepsVelocity) {
    for (const bool collider_first : {false, true}) {
        SCOPED_TRACE(collider_first);
        PhysicsFixture f;
        Ref<Object> box;
        f.load([&](Scene& s) {
            physics_test::make_ground(s);
            Object& o = s.create("box");
            o.transform().set_position({0, 3, 0});
            if (collider_first) o.add_component<engine::BoxCollider>();
            o.add_component<RigidBody>();
            if (!collider_first) o.add_component<engine::BoxCollider>();
            box = &o;
        });
        f.world.run_for(2.0, kDt);
        EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);  // fell and landed
        RigidBody& body = *box->get_component<RigidBody>();
        body.set_velocity({2, 0, 0});
        box->set_active(false);
        f.steps(5);
        EXPECT_FALSE(body.in_world());
        box->set_active(true);
        // Read before any further step, so ground friction has not yet slowed the restored
        // velocity.
        EXPECT_NEAR(body.velocity().x, 2, 1e-5);
    }
}

TEST(PhysicsClock, StepsFollowScaledTime) {
    struct Case {
        float scale;
        double unscaled;
    };
    for (const Case c : {Case{1, 1.0}, Case{0, 1.0}, Case{8, 0.16}, Case{0.5f, 1.0}}) {
        SCOPED_TRACE(c.scale);
        PhysicsFixture f;
        Ref<RigidBody> body;
        f.load([&](Scene& s) {
            body = physics_test::make_body(s, "b", {0, 100, 0}).get_component<RigidBody>();
        });
        const std::uint64_t before = f.physics().step_count();
        f.world.time().set_time_scale(c.scale);
        f.world.run_for(c.unscaled, 1.0 / 100);
        const auto steps = static_cast<int>(f.physics().step_count() - before);
        const int expected = static_cast<int>(std::lround(c.unscaled * c.scale / kDt));
        EXPECT_EQ(steps, expected);
        // The fall matches the scaled time that passed: Bullet's semi-implicit Euler.
        const double t = steps * kDt;
        // Speed after step k is g * k * dt, so the distance is g * dt * dt * (1 + ... + n). For 50
        // steps that is about 5.00 m, where g * t * t / 2 gives 4.91; the tolerance, 2 cm at 1 s,
        // tells the two apart.
        const double fallen = 9.81 * kDt * kDt * steps * (steps + 1) / 2.0;
        EXPECT_NEAR(100 - body->transform().position().y, fallen, 1e-2 * (1 + t));
    }
}
