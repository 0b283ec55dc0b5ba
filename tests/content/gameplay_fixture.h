#pragma once
// The real "MOde_Raxo" scene from the game's content, on the virtual clock, with
// the level a test chooses. No ad manager: the ad calls go nowhere, as in a scene
// opened on its own, and every wait is exact.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/second_campaign/gameplay.h"
#include "game/second_campaign/level_selection.h"
#include "game/second_campaign/level_selection_d.h"

namespace content_test {

class GameplayFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameplayFixture(int level) {
        LevelSelection_D::LevelNo = level;
        LevelSelection::LevelNo = level;
        content::register_scenes(world.scenes(), content::default_content_paths());
    }

    // Loads the scene; when it returns, the level has started (its introduction
    // runs from `started`).
    void load() {
        world.scenes().load("MOde_Raxo");
        world.step(0);
        ASSERT_TRUE(controller()) << "the MOde_Raxo scene did not load";
        ASSERT_TRUE(world.run_until([&] { return !driving_camera().enabled(); }, 1.0, kFrame));
        started = world.time().time();
    }

    Gameplay* controller() {
        engine::Object* o = world.find_object("GameController");
        return o ? o->get_component<Gameplay>() : nullptr;
    }
    Gameplay& g() { return *controller(); }
    engine::Object& bus() { return g().bus(); }
    engine::RigidBody& body() { return *bus().get_component<engine::RigidBody>(); }
    engine::Object& asset(int i) { return *g().Asset.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().panles.at(static_cast<std::size_t>(i)); }
    engine::Camera& driving_camera() { return *asset(0).get_component<engine::Camera>(); }
    engine::Object& level_root() {
        return *g().Levels.at(static_cast<std::size_t>(LevelSelection_D::LevelNo));
    }
    engine::Object& in_level(const std::string& name) {
        engine::Object* o = level_root().find_descendant(name);
        EXPECT_TRUE(o) << name;
        if (!o) throw std::runtime_error("no " + name + " in the level");
        return *o;
    }
    bool shown(engine::Object& o) const { return o.active_in_hierarchy(); }

    // Runs through the level's introduction.
    void until_driving() {
        ASSERT_TRUE(world.run_until([&] { return shown(asset(1)); }, 30.0, kFrame));
    }
    // Puts the bus into a trigger volume at rest; the next physics step reports the
    // contact.
    void drive_into(engine::Object& volume) {
        bus().transform().set_position(volume.transform().position() + engine::Vec3{0, -0.9f, 0});
        bus().transform().set_rotation(volume.transform().rotation());
        body().set_velocity({});
    }
    // Steps frames until the contact began, at most 1 s; returns the time it began.
    double step_until_contact(const std::function<bool()>& began) {
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame));
        return world.time().time();
    }
    bool held() { return body().drag() > 99.0f; }

    engine::LogCapture log;
    engine::World world;
    double started = 0;
};

}  // namespace content_test
