// A way back from every screen of the bus menu and a level: the back control of
// each screen leads where the scene flow says, and Escape (a gamepad's B, the
// "Back" input button) presses that same control.

#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "game/bus_frontend/garage.h"
#include "game/services/saved_keys.h"
#include "mode1_fixture.h"

using content_test::FrontendScenes;
using content_test::Mode1Fixture;

namespace {

// One press of a control the window binds (Escape presses both "Back", a menu
// screen's way back, and "Pause", a level's).
void press_control(engine::World& world, const char* control) {
    world.input().set_button(control, true);
    world.step(FrontendScenes::kFrame);
    world.input().set_button(control, false);
    world.step(FrontendScenes::kFrame);
}
void back_key(engine::World& world) {
    press_control(world, "Back");
}

}  // namespace

// Each row: presses that open a screen, then the way back by its button and by
// the key; both end on the same screen (a panel of the menu, or a menu scene
// loaded afresh).
TEST(WayBack, EveryMenuScreenHasABackControlAndTheKeyPressesIt) {
    const struct {
        std::vector<const char*> open;
        const char* shown_before;
        const char* back_button;
        const char* scene_after;  // null: the same scene
        const char* shown_after;
        bool the_keys_control = true;  // the control the key presses on that screen
    } cases[] = {
        {{"Settings"}, "Settings Panel", "Settings Back", nullptr, "Home Panel"},
        {{"Exit"}, "Exit Panel", "Exit No", nullptr, "Home Panel"},
        {{"Profile"}, "Profile Panel", "Profile Close", nullptr, "Home Panel"},
        {{"Play"}, "Garage Panel", "Garage Back", "Main", "Home Panel"},
        {{"Play"}, "Garage Panel", "Garage Home", "MainMenuScene", "Home Panel", false},
        {{"Play", "Garage Select"}, "Mode Selection Panel", "Mode Back", nullptr, "Garage Panel"},
        {{"Play", "Garage Select", "Mode 1"},
         "Mode 1 List",
         "Mode 1 List Back",
         "ModeSelectionBus",
         "Mode Selection Panel"},
        {{"Play", "Garage Select", "Mode 3"},
         "Mode 3 List",
         "Mode 3 List Back",
         "ModeSelectionBus",
         "Mode Selection Panel"},
    };
    for (const bool by_key : {false, true}) {
        for (const auto& c : cases) {
            if (by_key && !c.the_keys_control) continue;
            SCOPED_TRACE(std::string(c.back_button) + (by_key ? " by the key" : " by a press"));
            FrontendScenes f;
            SavedKeys::PF_Panel.set(f.world.prefs(), 10);  // a player with a name
            f.open("Main");
            for (const char* b : c.open) {
                ASSERT_TRUE(f.world.run_until([&] { return f.visible_button(b) != nullptr; }, 10.0,
                                              FrontendScenes::kFrame))
                    << b;
                f.press(b);
            }
            ASSERT_TRUE(f.until_shown(c.shown_before));
            ASSERT_TRUE(
                f.world.run_until([&] { return f.visible_button(c.back_button) != nullptr; }, 10.0,
                                  FrontendScenes::kFrame));
            const std::string scene_before = f.scene();
            const engine::Ref<engine::Object> menu = f.world.find_object("Menu");
            if (by_key) {
                back_key(f.world);
            } else {
                f.press(c.back_button);
            }
            // A scene loaded afresh, even under the same name, leaves the old menu behind.
            EXPECT_EQ(f.world.run_until([&] { return !menu; }, 3.0, FrontendScenes::kFrame),
                      c.scene_after != nullptr);
            EXPECT_EQ(f.scene(), c.scene_after ? c.scene_after : scene_before);
            EXPECT_TRUE(f.until_shown(c.shown_after, 3.0));
            EXPECT_FALSE(f.shown(c.shown_before));
        }
    }
}

// The garage's buttons load menu scenes, so each visit starts the garage again:
// it opens on the bus the player chose, if they own it, and else on bus 0.
TEST(WayBack, EachVisitOfTheGarageOpensOnTheOwnedBusChosen) {
    const struct {
        const char* what;
        bool own_bus_2;
        int reopened_on;
    } cases[] = {{"owned", true, 2}, {"only looked at", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrontendScenes f;
        SavedKeys::PF_Panel.set(f.world.prefs(), 10);
        if (c.own_bus_2) SavedKeys::Vehicle(2).set(f.world.prefs(), SavedValues::Owned);
        Garage::_index = 0;
        f.open("Main");
        f.press("Play");
        f.press("Garage Next");
        f.press("Garage Next");
        ASSERT_EQ(Garage::_index, 2);
        f.press("Garage Back");
        ASSERT_TRUE(f.world.run_until([&] { return f.visible_button("Play") != nullptr; }, 5.0,
                                      FrontendScenes::kFrame));
        EXPECT_EQ(Garage::_index, 2) << "leaving keeps the bus on display";
        f.press("Play");
        EXPECT_EQ(Garage::_index, c.reopened_on);
    }
}

// Escape pauses a Mode 1 level through its pause button and, on the pause
// panel, resumes through Resume; pause, camera and lights are on a strip that
// stays while the level hides its driving controls.
TEST(WayBack, TheKeyPausesAndResumesALevelFromItsFirstSecond) {
    Mode1Fixture f(0);
    f.load();
    f.until_driving();
    ASSERT_TRUE(engine::find_button(f.world, "Pause"));
    ASSERT_TRUE(engine::find_button(f.world, "Camera"));
    // The strip does not go with the driving controls, which the level hides.
    f.asset(6).set_active(false);
    f.world.step(FrontendScenes::kFrame);
    ASSERT_TRUE(engine::find_button(f.world, "Pause"));
    ASSERT_TRUE(engine::find_button(f.world, "Lights"));
    press_control(f.world, "Pause");
    ASSERT_TRUE(f.world.run_until([&] { return f.panel(0).active_in_hierarchy(); }, 20.0));
    EXPECT_FALSE(engine::find_button(f.world, "Pause")) << "the strip steps aside";
    press_control(f.world, "Pause");
    EXPECT_TRUE(f.world.run_until([&] { return !f.panel(0).active_in_hierarchy(); }, 20.0));
    f.world.step(FrontendScenes::kFrame);
    EXPECT_TRUE(engine::find_button(f.world, "Pause"));
}

// The second campaign's "main menu", reached from "More" and from a Mode 3
// level's Home: every panel has its visible way back and Escape presses it, down
// to the bus campaign from the first panel.
TEST(WayBack, TheSecondCampaignsMenuLeadsBackToTheBusCampaignByButtonAndByKey) {
    const struct {
        std::vector<const char*> open;
        const char* shown_before;
        const char* back_button;
        const char* scene_after;  // null: the same scene
        const char* shown_after;
    } cases[] = {
        {{}, "Main Panel", "Back To Bus Campaign", "Modes_Selection", "Mode Selection Panel"},
        {{"Settings"}, "Settings Panel", "Settings Back", nullptr, "Main Panel"},
        {{"Exit"}, "Exit Panel", "Exit No", nullptr, "Main Panel"},
        {{"Play"}, "Mode Selection Panel", "Mode Back", nullptr, "Main Panel"},
        {{"Play", "School Bus Mode"},
         "School Bus List",
         "School Bus Back",
         nullptr,
         "Mode Selection Panel"},
        {{"Play", "Pick-up Mode"}, "Pick-up List", "Pick-up Back", nullptr, "Mode Selection Panel"},
    };
    for (const bool by_key : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.back_button) + (by_key ? " by the key" : " by a press"));
            FrontendScenes f;
            f.open("main menu");
            for (const char* b : c.open) f.press(b);
            ASSERT_TRUE(f.until_shown(c.shown_before));
            ASSERT_TRUE(f.visible_button(c.back_button)) << "no visible way back";
            if (by_key) {
                back_key(f.world);
            } else {
                f.press(c.back_button);
            }
            f.world.run_for(0.5, FrontendScenes::kFrame);
            EXPECT_EQ(f.scene(), c.scene_after ? c.scene_after : "main menu");
            EXPECT_TRUE(f.until_shown(c.shown_after, 3.0));
            EXPECT_FALSE(f.shown(c.shown_before));
        }
    }
}
