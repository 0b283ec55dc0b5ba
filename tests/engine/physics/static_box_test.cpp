/*
 * Drops a crate on a static box of ordinary and of excessive length: both must hold it, and the
 * long one must log advice to use shorter pieces.
 */
#include "engine/physics/static_box.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::Scene;

TEST(StaticBox, CarriesBodiesAndWarnsWhenTooLongForPreciseRays) {
    struct Case {
        float length;
        bool warns;
    };
    for (const Case c : {Case{400, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.length);
        // Created before the scene loads, so that a warning logged while the box is made is
        // caught.
        engine::LogCapture log;
        physics_test::PhysicsFixture f;
        engine::Ref<engine::RigidBody> crate;
        f.load([&](Scene& s) {
            engine::make_static_box(
                s, {.name = "road", .position = {0, -0.5f, 0}, .size = {12, 1, c.length}});
            crate =
                physics_test::make_body(s, "crate", {0, 2, 0}).get_component<engine::RigidBody>();
        });
        f.world.run_for(2.0, engine::Time::kFixedStep);
        EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
        EXPECT_EQ(log.contains("build it from shorter pieces"), c.warns);
    }
}
