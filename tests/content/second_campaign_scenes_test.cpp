// The second campaign's real scenes and how a player reaches them: each builds
// with every button named once and bound; the bus menu's extra mode opens the
// real LevelSelection_D; the School Campaign button leads through the splash to
// "main menu"; every list there plays the level the player tapped; the lists
// share their unlock keys with the levels that write them.

#include <set>

#include "content/driving_controls.h"
#include "engine/ui/image.h"
#include "frontend_fixture.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_frontend/scene_loading_screen.h"
#include "game/bus_levels/game_playe_busss.h"
#include "game/second_campaign/gameplay.h"
#include "game/second_campaign/gameplay2.h"
#include "game/second_campaign/level_selection.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/services/saved_keys.h"

using content_test::FrontendScenes;

namespace {

constexpr double kFrame = FrontendScenes::kFrame;

// Walks the object and its children depth first, appending to the caller's vector, so calling it
// once per root gathers a whole scene into one list. It makes no check of whether an object is
// active, and the pointers belong to the scene's objects, so use them before another scene is
// opened.
void collect_buttons(const engine::Object& o, std::vector<const engine::Button*>& out) {
    if (auto* b = o.get_component<engine::Button>()) out.push_back(b);
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_buttons(o.child(i), out);
}

TEST(SecondCampaignScenes, EachBuildsWithEveryButtonNamedOnceAndBound) {
    for (const char* name : {"SchoolSplash", "main menu", "MOde_Raxo"}) {
        SCOPED_TRACE(name);
        FrontendScenes f;
        // A new fixture for each name, so the log read at the end of the loop holds nothing from
        // the scene before.
        f.open(name);
        ASSERT_EQ(f.scene(), name);
        std::vector<const engine::Button*> buttons;
        for (const auto& root : f.world.scenes().active()->roots()) collect_buttons(*root, buttons);
        // The on-screen driving reads its arrows and pedals while they are held.
        std::set<const engine::Button*> read;
        std::vector<kit::OnScreenDriving*> driving;
        for (const auto& root : f.world.scenes().active()->roots())
            root->get_components_in_children(driving, true);
        // These four are gathered first because the driving component polls them: they may have no
        // listener at all, and the binding check below must accept them.
        for (const auto* d : driving)
            for (const auto& b : {d->left, d->right, d->accelerator, d->brake})
                read.insert(b.get());
        std::set<std::string> names;
        for (const auto* b : buttons) {
            // insert() gives false in its second field when the name is already in the set. Unique
            // names matter because the tests below press buttons by name.
            EXPECT_TRUE(names.insert(b->object().name()).second) << "twice: " << b->object().name();
            // The brake and the horn act while held, the others when clicked.
            EXPECT_TRUE(read.count(b) ||
                        b->on_click.listener_count() + b->on_press.listener_count() > 0)
                << b->object().name();
        }
        for (const auto& e : f.log.entries()) {
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
        }
    }
}

TEST(SecondCampaignScenes, TheBusMenusExtraModeOpensItsListWhichOpensTheTappedLevel) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    // The keys count from 0 and the buttons from 1, and level 1 needs no key: key n opens button n
    // + 2, so keys 0 and 1 open buttons 2 and 3. They are stored before the scene opens, so the
    // list finds them when it starts.
    SavedKeys::UnlockLevelMD(0).set(f.world.prefs(), 1);
    SavedKeys::UnlockLevelMD(1).set(f.world.prefs(), 1);
    f.open("ModeSelectionBus");
    ASSERT_TRUE(f.until_shown("Mode Selection Panel"));
    f.press("Extra Mode");
    ASSERT_TRUE(f.until_shown("Extra Mode List"));
    f.world.step(kFrame);  // the list starts with its first frame on screen
    // Levels 2 and 3 opened by the completions of levels 1 and 2; 4 and 5 locked.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(f.visible_button("Extra Level " + std::to_string(level)) != nullptr, level <= 3)
            << level;
    }
    // LevelNo is static and outlives a scene or a fixture. Starting it at 4 means the 2 expected
    // below can come from the tap alone: button 3 is level number 2.
    LevelSelection_D::LevelNo = 4;
    f.press("Extra Level 3");
    EXPECT_EQ(LevelSelection_D::LevelNo, 2);
    EXPECT_TRUE(f.shown("Extra Mode Loading"));
    // Stops three frames short of 6.5 seconds to prove that the loading panel holds the old scene
    // that long. The wait after it then allows one more second, so both an early and a late
    // opening fail.
    f.world.run_for(6.5 - 3 * kFrame);
    EXPECT_EQ(f.scene(), "ModeSelectionBus");
    ASSERT_TRUE(f.world.run_until([&] { return f.scene() == "MOde_Raxo"; }, 1.0, kFrame));
    // One frame more after the scene becomes active, so its objects have run before the controller
    // is asked for its level.
    f.world.step(kFrame);
    engine::Object* controller = f.world.find_object("GameController");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->get_component<Gameplay>()->level(), 2);
}

TEST(SecondCampaignScenes, TheSchoolCampaignButtonLeadsThroughTheSplashToMainMenu) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("ModeSelectionBus");
    ASSERT_TRUE(f.until_shown("Mode Selection Panel"));
    f.press("School Campaign");
    EXPECT_EQ(f.scene(), "SchoolSplash");
    // The same two-sided timing as for the extra mode: still on the splash two frames before 5
    // seconds, and on the menu within 0.2 seconds after that point.
    f.world.run_for(5.0 - 2 * kFrame);
    EXPECT_EQ(f.scene(), "SchoolSplash");
    ASSERT_TRUE(f.world.run_until([&] { return f.scene() == "main menu"; }, 0.2, kFrame));
    f.world.step(kFrame);
    EXPECT_TRUE(f.shown("Main Panel"));
    // The menu must start on its main panel; the modes come up after Play, which the tests below
    // press first.
    EXPECT_FALSE(f.shown("Mode Selection Panel"));
}

TEST(SecondCampaignScenes, EveryListOnMainMenuPlaysTheLevelThePlayerTapped) {
    // level_no points at the static number that the tapped list writes, and expected is the
    // button's number less one: "School Bus Level 2" gives 1, "Pick-up Level 4" gives 3.
    const struct {
        const char* mode;
        const char* list;
        const char* level_button;
        int* level_no;
        int expected;
        const char* opens;
    } cases[] = {
        {"School Bus Mode", "School Bus List", "School Bus Level 2", &LevelSelection::LevelNo, 1,
         "MOde_Raxo"},
        {"Pick-up Mode", "Pick-up List", "Pick-up Level 4", &LevelSelection_2::LevelNo, 3,
         "SampleScene terrain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        FrontendScenes f;
        // Both cases get the keys of both lists. UnlockLevelMD(0) opens "School Bus Level 2" and
        // UnlockLevel(2) opens "Pick-up Level 4", again key n for button n + 2.
        SavedKeys::UnlockLevelMD(0).set(f.world.prefs(), 1);
        SavedKeys::UnlockLevelMD(1).set(f.world.prefs(), 1);
        SavedKeys::UnlockLevel(2).set(f.world.prefs(), 1);
        // "MOde_Raxo" is also reached from the extra mode's list, so a level that took its number
        // from there would show 4 instead of the 1 expected.
        LevelSelection_D::LevelNo = 4;  // whatever an earlier visit left
        f.open("main menu");
        f.press("Play");
        f.press(c.mode);
        ASSERT_TRUE(f.shown(c.list));
        f.press(c.level_button);
        EXPECT_EQ(*c.level_no, c.expected);
        ASSERT_TRUE(f.world.run_until([&] { return f.scene() == c.opens; }, 12.0, kFrame));
        f.world.step(kFrame);
        // The levels show the level tapped (in "MOde_Raxo" whichever of the two
        // lists it was on).
        engine::Object* controller = f.world.find_object("GameController");
        ASSERT_TRUE(controller);
        // Asked for as kit::LevelEvents rather than by the concrete class, so the same check
        // serves the controllers of both scenes.
        auto* levels = controller->get_component<kit::LevelEvents>();
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->level(), c.expected);
        // Made a std::string so that the characters are compared; two const char* would compare
        // addresses.
        if (std::string(c.opens) == "SampleScene terrain") {
            EXPECT_TRUE(controller->get_component<Gameplay2>());
        }
    }
}

TEST(SecondCampaignScenes, TheSchoolBusLoadingBarFillsFromTheFrameItShowsUntilTheLevelOpens) {
    FrontendScenes f;
    f.open("main menu");
    f.press("Play");
    f.press("School Bus Mode");
    f.press("School Bus Level 1");
    engine::Object* panel = f.world.find_object("School Bus Loading", true);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(f.world.run_until([&] { return panel->active_in_hierarchy(); }, 5.0, kFrame));
    const engine::Ref<engine::Image> bar = panel->get_component<SceneLoadingScreen>()->loadingImg;
    std::vector<float> fills;
    int frames = 0;
    // The bar is tested before it is read on each turn, because the step may have changed the
    // scene it belongs to. The limit of 120 frames ends the loop if the level never opens.
    while (bar && f.scene() != "MOde_Raxo" && frames < 120) {
        // Keeps a value only when it differs from the last one kept, so the size counts the bar's
        // moves and not the frames: 0, 0, 0.5, 0.5, 1 would leave three entries, one too few for
        // the check below. The empty() test must come first, as back() needs an element.
        if (fills.empty() || fills.back() != bar->fill_amount())
            fills.push_back(bar->fill_amount());
        f.world.step(kFrame);
        ++frames;
    }
    EXPECT_EQ(f.scene(), "MOde_Raxo");
    ASSERT_GE(fills.size(), 4u) << "the bar should move through the load's steps";
    EXPECT_LE(frames, 30) << "a bar held at 0 % before the load begins";
}

TEST(SecondCampaignScenes, ThePickUpListsBusCampaignButtonLeadsBackToTheBusModes) {
    FrontendScenes f;
    f.open("main menu");
    f.press("Play");
    f.press("Pick-up Mode");
    f.press("Bus Campaign");
    EXPECT_EQ(f.scene(), "Modes_Selection");
}

TEST(SecondCampaignScenes, CompletingMode1LevelNOpensEntryNOfThePickUpList) {
    FrontendScenes f;
    // Set before the scene opens, since this static number chooses the level that is then
    // completed.
    LevelSelectionBusSimu::LevelNo = 3;
    f.open("GamePlayBus");
    engine::Object* controller = f.world.find_object("GameController");
    ASSERT_TRUE(controller);
    // Completes the level by a direct call instead of driving it. The same fixture then opens the
    // menu, so the key written here is still in its prefs.
    controller->get_component<GamePlayeBusss>()->GameCompleteBS();
    f.open("main menu");
    f.press("Play");
    f.press("Pick-up Mode");
    // Entry 3 is the button of level number 4, "Pick-up Level 5".
    EXPECT_TRUE(f.visible_button("Pick-up Level 5"));
    // Completing number 3 writes key 3 alone, which opens button 5. Button 4 needs key 2 and stays
    // locked, so the list does not open everything below the highest key.
    EXPECT_FALSE(f.visible_button("Pick-up Level 4"));
    EXPECT_FALSE(f.visible_button("Pick-up Level 6"));
}

}  // namespace
