// World pieces of the level scenes that a bus meets: the ground under the roads,
// the toll plaza's booths.

#include "content/world_kit.h"

#include <gtest/gtest.h>

#include "content/city/road_line.h"
#include "engine/core/fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"

using engine::Vec3;

// A body sent along the road at a toll plaza stops against an island with its
// booth, and passes through the lane beside it (where the plaza's volume is).
TEST(TollPlazaProps, TheBoothsAreSolidAndTheLanesOpen) {
    constexpr float kRoadWidth = 12;
    struct Case {
        float x;  // across the road
        bool blocked;
    };
    for (const Case c : {Case{0, true}, Case{-7.3f, true}, Case{3.2f, false}, Case{-3.2f, false}}) {
        SCOPED_TRACE(c.x);
        engine_test::SceneFixture f;
        engine::Ref<engine::RigidBody> body;
        f.load([&](engine::Scene& s) {
            content::make_ground(s, {});
            const content::RoadLine road({{0, 0, -100}, {0, 0, 100}});
            content::Volume plaza;
            plaza.pose.position = {2.5f, 1.5f, 0};
            plaza.size = {12, 3, 2};
            content::make_toll_plaza_props(s.create("Plazas"), plaza, road, kRoadWidth);
            engine::Object& box = s.create("Van");
            box.transform().set_position({c.x, 1.2f, -20});
            body = &box.add_component<engine::RigidBody>(
                engine::RigidBodyDef{.mass = 3000,
                                     .freeze_rotation_x = true,
                                     .freeze_rotation_z = true,
                                     .can_sleep = false,
                                     .velocity = {0, 0, 10}});
            box.add_component<engine::BoxCollider>(
                engine::BoxColliderDef{.size = {2.2f, 2.2f, 5}, .friction = 0});
        });
        f.world.run_for(4, 0.02);
        const float z = body->transform().position().z;
        if (c.blocked) {
            EXPECT_LT(z, -3.0f);
        } else {
            EXPECT_GT(z, 15.0f);
        }
    }
}

// A box dropped where a level's road ends, a little less than the margin beyond
// it, comes to rest on the ground: the ground grows to every road it carries, in
// whichever direction the road leaves the tiles every level stood on.
TEST(Ground, ReachesTheMarginBeyondEveryRoad) {
    struct Case {
        const char* what;
        Vec3 road_end;
        Vec3 drop;
    };
    const Case cases[] = {
        {"within the first tiles", {1000, 0, 1000}, {1090, 1, 1090}},
        {"far along z", {0, 0, 3000}, {0, 1, 3095}},
        {"behind the origin along x", {-900, 0, 0}, {-995, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine_test::SceneFixture f;
        engine::Ref<engine::RigidBody> body;
        f.load([&](engine::Scene& s) {
            content::LevelLayout level;
            level.road = {{0, 0, 0}, c.road_end};
            level.route = level.road;
            content::make_ground(s, {level});
            engine::Object& box = s.create("Crate");
            box.transform().set_position(c.drop);
            body = &box.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = 100});
            box.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
        });
        f.world.run_for(3, 0.02);
        EXPECT_NEAR(body->transform().position().y, 0.5f, 0.1f);
    }
}
