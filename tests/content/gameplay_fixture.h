#pragma once
// The real "MOde_Raxo" scene from the game's content, on the virtual clock, with
// the level a test chooses. No ad manager: the ad calls go nowhere, as in a scene
// opened on its own, and every wait is exact.

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "game/second_campaign/gameplay.h"
#include "level_fixture.h"

namespace content_test {

class GameplayFixture : public LevelFixture<Gameplay> {
public:
    explicit GameplayFixture(int level) : LevelFixture(kSchoolBus, level) {
        // The school-bus list's number too: the bus's trigger routine reads it.
        cross_scene::school_bus_level = level;
    }

    // Loads the scene; when it returns, the level has started (its introduction
    // runs from `started`).
    void load() {
        open_scene();
        ASSERT_TRUE(controller());
        ASSERT_TRUE(world.run_until([&] { return !driving_camera().enabled(); }, 1.0, kFrame));
        started = world.time().time();
    }

    engine::Object& asset(int i) { return *g().Asset.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().panles.at(static_cast<std::size_t>(i)); }
    engine::Camera& driving_camera() { return *asset(0).get_component<engine::Camera>(); }
    engine::Object& level_root() { return *g().Levels.at(static_cast<std::size_t>(level_no())); }
    engine::Object& in_level(const std::string& name) { return below(level_root(), name); }

    // Runs through the level's introduction.
    void until_driving() {
        ASSERT_TRUE(world.run_until([&] { return shown(asset(1)); }, 30.0, kFrame));
    }
    void drive_into(engine::Object& volume) { place_in(volume); }
    // Steps frames until the contact began, at most 1 s; returns the time it began.
    double step_until_contact(const std::function<bool()>& began) {
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame));
        return world.time().time();
    }
    bool held() { return body().drag() > 99.0f; }

    double started = 0;
};

}  // namespace content_test
