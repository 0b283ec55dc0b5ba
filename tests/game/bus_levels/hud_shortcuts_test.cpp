#include "game/bus_levels/hud_shortcuts.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"

TEST(HudShortcuts, AKeyClicksItsButtonAndTogglesGoInTurn) {
    engine::World world;
    world.scenes().set_build_list(engine::BuildList({"Level"}));
    std::vector<std::string> clicks;
    engine::Ref<engine::Button> pause;
    world.scenes().register_simple_builder("Level", [&](engine::Scene& s) {
        for (const char* name : {"Lights On", "Lights Off", "Pause"}) {
            auto& b = s.create(name).add_component<engine::Button>();
            b.on_click.add_listener([&clicks, name] { clicks.emplace_back(name); });
            if (std::string(name) == "Pause") pause = &b;
        }
        auto& keys = s.create("hud").add_component<HudShortcuts>();
        keys.shortcuts = {{"Lights", {"Lights On", "Lights Off"}}, {"Pause", {"Pause"}}};
    });
    world.scenes().load("Level");
    world.step(0);
    auto press = [&](const char* key) {
        world.input().set_button(key, true);
        world.step(0.02);
        world.step(0.02);  // held: no second click
        world.input().set_button(key, false);
        world.step(0.02);
    };
    press("Lights");
    press("Lights");
    press("Lights");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lights On", "Lights Off", "Lights On"}));
    pause->set_interactable(false);  // covered or unusable: the key does nothing either
    press("Pause");
    EXPECT_EQ(clicks.size(), 3u);
}
