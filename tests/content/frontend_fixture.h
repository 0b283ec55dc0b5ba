#pragma once
// The game's real front-end scenes on the virtual clock, driven as a player
// (or the bot) drives them: by pressing buttons found by object name. The ads
// network answers quickly and closes every full-screen ad by itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads_sdk/mobile_ads.h"
#include "content/content.h"
#include "content/scenes/frontend_scenes.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"

namespace content_test {

class FrontendScenes {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    FrontendScenes() {
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        // Harmless once the content registers these scenes itself.
        content::register_frontend_scenes(world.scenes(), paths);
        world.app().set_system_memory_mb(4096);
        ads_sdk::NetworkConfig c;
        c.latency_min = c.latency_max = 0.1;
        c.init_latency = 0.1;
        c.consent.latency = 0.1;
        c.full_screen.auto_close_after = 0.5;
        sdk = std::make_unique<ads_sdk::MobileAds>(world, c);
    }

    void open(const std::string& scene) {
        world.scenes().load(scene);
        world.step(0);
        world.step(kFrame);
    }
    std::string scene() { return world.scenes().active_name(); }

    // A button the player can see and press now.
    engine::Button* visible_button(const std::string& name) {
        engine::Button* b = engine::find_button(world, name);
        return b && b->clickable() ? b : nullptr;
    }
    // Presses it and lets the frame run, as a tap does.
    void press(const std::string& name) {
        engine::Button* b = visible_button(name);
        ASSERT_TRUE(b) << "no button '" << name << "' to press in " << scene();
        b->click();
        world.step(kFrame);
    }
    // Runs until the object is on screen (at most `seconds`, ads included).
    bool until_shown(const std::string& name, double seconds = 10.0) {
        return world.run_until([&] { return shown(name); }, seconds, kFrame);
    }
    bool shown(const std::string& name) {
        engine::Scene* s = world.scenes().active();
        engine::Object* o = s ? s->find_active(name) : nullptr;
        return o != nullptr;
    }
    const std::string& text(const std::string& name) {
        engine::Object* o = world.find_object(name, true);
        EXPECT_TRUE(o) << name;
        return o->get_component<engine::Text>()->text();
    }
    void type(const std::string& field, const std::string& words) {
        engine::InputField* f = engine::find_widget<engine::InputField>(world, field);
        ASSERT_TRUE(f) << "no field '" << field << "'";
        ASSERT_TRUE(f->edit(words));
        world.step(kFrame);
    }

    engine::LogCapture log;
    engine::World world;  // declared before the SDK: the SDK goes first
    std::unique_ptr<ads_sdk::MobileAds> sdk;
};

}  // namespace content_test
