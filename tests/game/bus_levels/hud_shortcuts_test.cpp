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

// A switch whose state the game keeps: the key presses the button that changes
// it from what it is now, even after a click on the other button.
TEST(HudShortcuts, ASwitchKeyFollowsTheStateTheGameKeeps) {
    engine::World world;
    world.scenes().set_build_list(engine::BuildList({"Level"}));
    bool lit = false;
    engine::Ref<engine::Button> off;
    world.scenes().register_simple_builder("Level", [&](engine::Scene& s) {
        s.create("Lights On").add_component<engine::Button>().on_click.add_listener([&lit] {
            lit = true;
        });
        off = &s.create("Lights Off").add_component<engine::Button>();
        off->on_click.add_listener([&lit] { lit = false; });
        auto& keys = s.create("hud").add_component<HudShortcuts>();
        keys.shortcuts = {
            {"Lights", {"Lights On", "Lights Off"}, 0, false, false, [&lit] { return lit; }}};
    });
    world.scenes().load("Level");
    world.step(0);
    auto press = [&] {
        world.input().set_button("Lights", true);
        world.step(0.02);
        world.input().set_button("Lights", false);
        world.step(0.02);
    };
    std::vector<bool> seen;
    press();
    seen.push_back(lit);
    off->click();  // by the button: a key going in turn would now press "off" again
    seen.push_back(lit);
    press();
    seen.push_back(lit);
    press();
    seen.push_back(lit);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}
