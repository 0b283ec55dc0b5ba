// The walking figure on small fixture scenes: a path in its parent's frame, a
// door goal found on the bus tagged "Player", and no walk where nothing is drawn.

#include "game/common/walker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/fixture.h"
#include "engine/render/renderer.h"

namespace {

using engine::Object;
using engine::Vec3;
using kit::Walker;

constexpr double kFrame = 1.0 / 60.0;

// What the content's person is to a walker: something drawn, and legs told by
// an animator, with its feet at `feet` in the parent's frame.
Object& figure(Object& parent, const std::string& name, Vec3 feet) {
    Object& f = parent.add_child(name);
    f.transform().set_local_position(feet);
    f.add_component<engine::Renderer>();
    f.add_component<engine::Animator>();
    return f;
}

}  // namespace

// A passenger walking up a moving bus's aisle stays in the bus; one leaving it is
// hidden inside until its turn, steps out of the door and walks off.
TEST(Walker, APathStaysWithItsParentAndALeaverAppearsAtTheDoor) {
    engine_test::SceneFixture f;
    Object* bus = nullptr;
    Object* aisle = nullptr;
    Object* leaver = nullptr;
    f.load([&](engine::Scene& s) {
        bus = &s.create("Bus");
        bus->set_tag("Player");
        bus->add_child("Door").transform().set_local_position({1.3f, 1, 4});
        aisle = &figure(*bus, "Aisle", {0.8f, 0.3f, 4});
        auto& w = aisle->add_component<Walker>();
        w.path = {{0, 0, 3.6f}, {0, 0, -4}};
        w.speed = 1;
        Object& street = s.create("Street");
        leaver = &figure(street, "Leaver", {0, 0.15f, 0});
        auto& l = leaver->add_component<Walker>();
        l.goal = Walker::Goal::FromDoor;
        l.path = {{8, 0.15f, 10}};
        l.delay = 1.0f;
        l.speed = 1.5f;
    });
    auto* leaver_look = leaver->get_component<engine::Renderer>();
    EXPECT_FALSE(leaver_look->enabled()) << "inside the bus until its turn";
    for (int i = 0; i < 120; ++i) {
        bus->transform().set_position(bus->transform().position() + Vec3{0, 0, 0.2f});
        f.world.step(kFrame);
        EXPECT_LT(std::fabs(aisle->transform().local_position().x), 0.81f);
        EXPECT_LT(aisle->transform().local_position().z, 4.01f);
    }
    EXPECT_TRUE(aisle->get_component<engine::Animator>()->get_bool("walk"));
    EXPECT_TRUE(leaver_look->enabled());
    f.world.run_for(20);
    EXPECT_TRUE(leaver->get_component<Walker>()->arrived());
    EXPECT_NEAR(leaver->transform().position().x, 8, 1e-3);
    EXPECT_NEAR(leaver->transform().position().z, 10, 1e-3);
    EXPECT_FALSE(leaver->get_component<engine::Animator>()->get_bool("walk"));
}

// A figure walks only where it is seen: in a world that does not present it
// stands where it was shown, and goes on once the world presents again.
TEST(Walker, AWorldThatDoesNotPresentHoldsTheFigure) {
    engine_test::SceneFixture f;
    Object* walker = nullptr;
    f.load([&](engine::Scene& s) {
        walker = &figure(s.create("Street"), "Walker", {0, 0.15f, 0});
        walker->add_component<Walker>().path = {{0, 0.15f, 10}};
    });
    f.world.set_presents(false);
    const Vec3 stood = walker->transform().position();
    f.world.run_for(2);
    EXPECT_EQ(walker->transform().position(), stood);
    f.world.set_presents(true);
    f.world.run_for(2);
    EXPECT_GT(walker->transform().position().z, stood.z + 2);
    EXPECT_TRUE(walker->get_component<engine::Animator>()->get_bool("walk"));
}
