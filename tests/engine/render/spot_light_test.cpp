#include "engine/render/spot_light.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"

using engine::Object;
using engine::Ref;
using engine::SpotLight;
using engine_test::SceneFixture;

// A lamp shines while it is enabled and its object active in a live scene of
// that world: hiding its object (a bus's headlights), switching it off,
// destroying it or leaving its scene takes it out of play.
TEST(SpotLight, InPlayWhileEnabledAndActiveInItsOwnWorld) {
    SceneFixture f;
    SceneFixture other;
    Ref<Object> parent;
    Ref<SpotLight> lamp, second;
    f.load([&](engine::Scene& s) {
        parent = &s.create("Headlights");
        lamp = &parent->add_child("Beam").add_component<SpotLight>();
        second = &s.create("Other Beam").add_component<SpotLight>();
    });
    other.load([](engine::Scene& s) { s.create("Beam").add_component<SpotLight>(); });
    const auto lit = [&] { return SpotLight::in_play(f.world); };
    EXPECT_EQ(lit(), (std::vector<const SpotLight*>{lamp.get(), second.get()}));
    EXPECT_EQ(SpotLight::in_play(other.world).size(), 1u);

    parent->set_active(false);
    EXPECT_EQ(lit(), (std::vector<const SpotLight*>{second.get()}));
    parent->set_active(true);
    second->set_enabled(false);
    EXPECT_EQ(lit(), (std::vector<const SpotLight*>{lamp.get()}));
    parent->destroy();
    f.world.step(0);
    EXPECT_TRUE(lit().empty());
    second->set_enabled(true);
    EXPECT_EQ(lit().size(), 1u);
    f.world.scenes().load("Other");
    f.world.step(0);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(SpotLight::in_play(other.world).size(), 1u);
}
