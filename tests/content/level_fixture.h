#pragma once
// A level scene from the game's content on the virtual clock, whatever its mode.
// A mode is a row (LevelMode: its scene, the level list's static, where Home
// goes); the fixture sets the level, opens the scene and finds its controller.
// The per-mode fixtures derive from it with their controller's type and add only
// what their mode has of its own; a behaviour every mode shares is tested once
// over the rows (level_modes_test.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads_sdk/mobile_ads.h"
#include "content/content.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/ads/ads_manager.h"
#include "game/common/level_events.h"
#include "game/services/cross_scene.h"

namespace content_test {

inline constexpr double kFrame = 1.0 / 60.0;

struct LevelMode {
    const char* name;   // as the game's story names the mode
    const char* scene;  // the level scene
    int* level_no;      // the level list's cross-scene static
    int levels;         // how many levels the scene holds
    const char* home;   // where Home, and Next on the last level, go
};

inline constexpr LevelMode kMode1{"Mode 1", "GamePlayBus", &cross_scene::mode1_level, 10, "Main"};
inline constexpr LevelMode kMode2{"Mode 2", "GamePlayBusMode2", &cross_scene::mode2_level, 10,
                                  "Main"};
inline constexpr LevelMode kMode3{"Mode 3", "MOde3", &cross_scene::mode3_level, 10, "main menu"};
inline constexpr LevelMode kSchoolBus{"School bus", "MOde_Raxo", &cross_scene::extra_mode_level, 5,
                                      "main menu"};
inline constexpr LevelMode kPickUp{"Pick-up", "SampleScene terrain", &cross_scene::terrain_level,
                                   10, "main menu"};

template <class Controller = kit::LevelEvents>
class LevelFixture {
public:
    static constexpr double kFrame = content_test::kFrame;

    // `bus`, for the modes that drive the bus the garage selected.
    LevelFixture(const LevelMode& mode, int level, std::optional<int> bus = std::nullopt,
                 content::ContentPaths paths = content::default_content_paths())
        : mode_(mode) {
        *mode.level_no = level;
        if (bus) cross_scene::selected_bus = *bus;
        content::register_scenes(world.scenes(), paths);
    }

    // An initialised ad manager on the persistent root, as the first scene leaves
    // it; full-screen ads close by themselves after `ad_seconds` of unscaled time.
    AdsManager& with_ads(double ad_seconds) {
        ads_sdk::NetworkConfig c;
        c.latency_min = c.latency_max = 0.1;
        c.init_latency = 0.1;
        c.full_screen.auto_close_after = ad_seconds;
        // A player whose consent answer allows ads (the ad manager sends no
        // request before that).
        world.prefs().set_int("ads_sdk.consent_status",
                              static_cast<int>(ads_sdk::ConsentStatus::NotRequired));
        sdk = std::make_unique<ads_sdk::MobileAds>(world, c);
        AdsManagerSettings s;
        s.ShowTestAds = true;
        auto& m = world.scenes().persistent().create("AdsManager").add_component<AdsManager>(s);
        m.InitializeAdmob();
        world.run_for(7.0);
        return m;
    }

    // Asks for the mode's scene and runs the frame at whose end it switches.
    void open_scene() {
        world.scenes().load(mode_.scene);
        world.step(0);
        ASSERT_TRUE(controller()) << "the " << mode_.scene << " scene did not load";
    }

    Controller* controller() {
        engine::Object* o = world.find_object("GameController");
        return o ? o->template get_component<Controller>() : nullptr;
    }
    Controller& g() { return *controller(); }
    engine::Object& bus() { return g().bus(); }
    engine::RigidBody& body() { return *bus().template get_component<engine::RigidBody>(); }
    int level_no() const { return *mode_.level_no; }
    const LevelMode& mode() const { return mode_; }

    // Puts the bus into a trigger volume at rest; the next physics step reports
    // the contact.
    void place_in(const engine::Object& volume) {
        bus().transform().set_position(volume.transform().position() + engine::Vec3{0, -0.9f, 0});
        bus().transform().set_rotation(volume.transform().rotation());
        body().set_velocity({});
    }
    // The first object named `name` below `root` (triggers, plazas, ...).
    static engine::Object& below(engine::Object& root, const std::string& name) {
        engine::Object* o = root.find_descendant(name);
        EXPECT_TRUE(o) << name;
        if (!o) throw std::runtime_error("no " + name + " in the level");
        return *o;
    }
    static bool shown(const engine::Object& o) { return o.active_in_hierarchy(); }

    engine::LogCapture log;  // before the world, so it hears the scenes' registration
    engine::World world;
    std::unique_ptr<ads_sdk::MobileAds> sdk;

private:
    LevelMode mode_;
};

}  // namespace content_test
