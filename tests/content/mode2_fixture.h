#pragma once
// The real Mode 2 scene ("GamePlayBusMode2") from the game's content, on the
// virtual clock, with the level and bus a test chooses. Times are measured from
// the level start (the first frame, when the controller starts).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/ads/ads_manager.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_levels/game_playe_busss_mode2.h"
#include "level_ads.h"

namespace content_test {

class Mode2Fixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Mode2Fixture(int level, int bus = 0,
                          content::ContentPaths paths = content::default_content_paths()) {
        LevelSelectionBSM2::LevelNo = level;
        Garage::_index = bus;
        content::register_scenes(world.scenes(), paths);
    }

    // The ads as the first scene leaves them (level_ads.h).
    AdsManager& with_ads(double ad_seconds = 0.1) {
        return start_level_ads(world, sdk, ad_seconds);
    }

    // Loads the scene and runs its first frame: the level has started.
    void start() {
        world.scenes().load("GamePlayBusMode2");
        world.step(0);
        ASSERT_TRUE(controller()) << "the Mode 2 scene did not load";
        world.step(kFrame);
        started_at = world.time().unscaled_time();
    }
    // Runs on to `seconds` (unscaled) after the level start.
    void run_to(double seconds) {
        const double rest = started_at + seconds - world.time().unscaled_time();
        if (rest > 0) world.run_for(rest, kFrame);
    }

    GamePlayeBusssMOde2* controller() {
        engine::Object* o = world.find_object("GameController");
        return o ? o->get_component<GamePlayeBusssMOde2>() : nullptr;
    }
    GamePlayeBusssMOde2& g() { return *controller(); }
    engine::Object& bus() { return g().bus(); }
    engine::RigidBody& body() { return *bus().get_component<engine::RigidBody>(); }
    engine::Object& data(int i) { return *g().DataM2.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().PanelsM2.at(static_cast<std::size_t>(i)); }
    bool level_camera_on() { return data(2).get_component<engine::Camera>()->enabled(); }
    engine::Camera* main_camera() { return engine::Camera::main(world); }
    engine::Object& level_root() {
        return *g().LevelsM2.at(static_cast<std::size_t>(LevelSelectionBSM2::LevelNo));
    }
    engine::Object& in_level(const std::string& name) {
        engine::Object* o = level_root().find_descendant(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }

    // Puts the bus into a trigger volume and steps until `began` (a contact's
    // first step) holds, at most 1 s; returns the time of the contact.
    double touch(engine::Object& volume, const std::function<bool()>& began) {
        bus().transform().set_position(volume.transform().position() + engine::Vec3{0, -0.9f, 0});
        bus().transform().set_rotation(volume.transform().rotation());
        body().set_velocity({});
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame)) << "no contact with " << volume.name();
        return world.time().unscaled_time();
    }
    // Runs on to `seconds` after `from` (an unscaled time).
    void run_to_after(double from, double seconds) {
        const double rest = from + seconds - world.time().unscaled_time();
        if (rest > 0) world.run_for(rest, kFrame);
    }

    engine::World world;
    std::unique_ptr<ads_sdk::MobileAds> sdk;
    double started_at = 0;
};

}  // namespace content_test
