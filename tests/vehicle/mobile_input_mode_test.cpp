/*
 * Checks that the input mode belongs to a world: it starts as touch buttons, survives a scene
 * load, and does not carry over to a second world.
 */
#include "vehicle/mobile_input_mode.h"

#include <gtest/gtest.h>

#include "vehicle_fixture.h"

using vehicle::MobileInputMode;

TEST(MobileInputMode, IsOneSettingPerWorldThatOutlivesSceneLoads) {
    engine_test::SceneFixture a;
    engine_test::SceneFixture b;
    a.load([](engine::Scene&) {});
    EXPECT_EQ(vehicle::mobile_input_mode(a.world), MobileInputMode::TouchButtons);
    // The default comes last, so setting it is a real change from Tilt.
    for (const MobileInputMode m :
         {MobileInputMode::SteeringWheel, MobileInputMode::Tilt, MobileInputMode::TouchButtons}) {
        vehicle::set_mobile_input_mode(a.world, m);
        a.world.scenes().load("Other");
        a.world.step(0);
        EXPECT_EQ(vehicle::mobile_input_mode(a.world), m) << vehicle::to_string(m);
    }
    vehicle::set_mobile_input_mode(a.world, MobileInputMode::Tilt);
    EXPECT_EQ(vehicle::mobile_input_mode(b.world), MobileInputMode::TouchButtons);
}
