#pragma once
// The real Mode 1 scene ("GamePlayBus") from the game's content, on the virtual
// clock, with the level and bus a test chooses.

#include <gtest/gtest.h>

#include <memory>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/ads/ads_manager.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/game_playe_busss.h"
#include "level_ads.h"

namespace content_test {

inline constexpr double kFrame = 1.0 / 60.0;

class Mode1Fixture {
public:
    explicit Mode1Fixture(int level, int bus = 0) {
        LevelSelectionBusSimu::LevelNo = level;
        Garage::_index = bus;
        content::register_scenes(world.scenes(), content::default_content_paths());
    }

    // The ads as the first scene leaves them (level_ads.h).
    AdsManager& with_ads(double ad_seconds = 1.0) {
        return start_level_ads(world, sdk, ad_seconds);
    }

    void load() {
        world.scenes().load("GamePlayBus");
        world.step(0);
        ASSERT_TRUE(controller()) << "the Mode 1 scene did not load";
    }

    GamePlayeBusss* controller() {
        engine::Object* o = world.find_object("GameController");
        return o ? o->get_component<GamePlayeBusss>() : nullptr;
    }
    GamePlayeBusss& g() { return *controller(); }
    engine::Object& bus() { return g().bus(); }
    engine::RigidBody& body() { return *bus().get_component<engine::RigidBody>(); }
    engine::Object& asset(int i) { return *g().AssetsBus.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().Panels.at(static_cast<std::size_t>(i)); }
    engine::Object& level_root() {
        return *g().LevelsBus.at(static_cast<std::size_t>(LevelSelectionBusSimu::LevelNo));
    }
    // The first object named `name` below the level root (triggers, plazas, ...).
    engine::Object& in_level(const std::string& name) {
        engine::Object* o = level_root().find_descendant(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }

    // Runs through the loading panel and the start view / introduction.
    void until_driving() {
        ASSERT_TRUE(world.run_until([&] { return asset(9).active_in_hierarchy(); }, 20.0));
    }

    // Puts the bus into a trigger volume; the next physics step reports the
    // contact.
    void drive_into(engine::Object& volume) {
        bus().transform().set_position(volume.transform().position() + engine::Vec3{0, -0.9f, 0});
        bus().transform().set_rotation(volume.transform().rotation());
        body().set_velocity({});
    }
    // Steps frames until the contact began (a sequence of the bus started), at
    // most 1 s.
    void step_until_contact(const std::function<bool()>& began) {
        ASSERT_TRUE(world.run_until(began, 1.0, kFrame));
    }

    engine::World world;
    std::unique_ptr<ads_sdk::MobileAds> sdk;
};

}  // namespace content_test
