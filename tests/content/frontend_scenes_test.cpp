// The real front-end scenes: each builds with every button named once and
// bound; a first launch and a returning player walk through them as a player
// does; the wiring of the garage, the level tabs, the daily reward and the
// links.

#include <memory>
#include <set>

#include "content/frontend_settings.h"
#include "content/scene_kit.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "frontend_fixture.h"
#include "game/ads/ads_manager.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_frontend/locked_level_notice.h"
#include "game/services/saved_keys.h"
#include "game/services/sound_manager.h"

using content_test::FrontendScenes;

namespace {

constexpr double kFrame = FrontendScenes::kFrame;

// Walks the tree depth first and never checks whether an object is active, so buttons on hidden
// panels are gathered too. The pointers belong to the scene and hold only while it stays loaded.
void collect_buttons(const engine::Object& o, std::vector<const engine::Button*>& out) {
    if (auto* b = o.get_component<engine::Button>()) out.push_back(b);
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_buttons(o.child(i), out);
}

// Every scene gets a fixture of its own, so prefs, log and world start fresh for each name. The
// buttons are gathered from all roots before any check, which makes a name shared between two
// panels count as a duplicate.
TEST(FrontendScenes, EachSceneBuildsAndEveryButtonHasItsOwnNameAndABinding) {
    for (const char* name : {"PrivacyPolicy", "Splash", "Main", "MainMenuScene", "ModeSelectionBus",
                             "Modes_Selection"}) {
        SCOPED_TRACE(name);
        FrontendScenes f;
        f.open(name);
        // With no saved progress PrivacyPolicy stays open; a returning player's prefs would
        // already have moved it on to Splash. A failure here leaves the whole test, so the
        // remaining names are not tried.
        ASSERT_EQ(f.scene(), name);
        std::vector<const engine::Button*> buttons;
        for (const auto& root : f.world.scenes().active()->roots()) collect_buttons(*root, buttons);
        std::set<std::string> names;
        for (const auto* b : buttons) {
            // insert() gives false in second when the name is already in the set. Names must be
            // unique because the tests, through press(), find a button by its name alone.
            EXPECT_TRUE(names.insert(b->object().name()).second) << "twice: " << b->object().name();
            EXPECT_GT(b->on_click.listener_count(), 0u) << b->object().name();
        }
        // The capture is declared before the world in the fixture, so it also holds what was
        // logged while the scenes were registered and built.
        for (const auto& e : f.log.entries()) {
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
        }
    }
}

// Starts with empty prefs and goes through each scene in order; every step relies on the state the
// one before it left, from the typed name to the bus already owned.
TEST(FrontendScenes, FirstLaunchGoesFromThePrivacyNoticeToAMode1Level) {
    FrontendScenes f;
    f.open("PrivacyPolicy");
    ASSERT_TRUE(SoundManager::Instance);
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_TRUE(AdsManager::instance->ShowTestAds);
    EXPECT_TRUE(AdsManager::instance->StopShowingAdsOnLowEndDevices);
    EXPECT_TRUE(AdsManager::instance->showAppOpenAd);
    EXPECT_TRUE(f.shown("Privacy Panel"));
    f.press("Privacy Accept");
    EXPECT_EQ(f.scene(), "Splash");
    EXPECT_TRUE(SoundManager::Instance);
    // The result is dropped because the next line checks the scene by name and reports which one
    // it got stuck in.
    f.world.run_until([&] { return f.scene() == "Main"; }, 6.0, kFrame);
    EXPECT_EQ(f.scene(), "Main");
    f.world.step(kFrame);
    EXPECT_GE(f.sdk->initialize_calls(), 1);  // the consent flow outlived its scene
    EXPECT_TRUE(SoundManager::Instance->music_source().is_playing());

    // The first-run profile asks for a name before anything else.
    ASSERT_TRUE(f.shown("First Run Panel"));
    // visible_button() also gives null for a button that exists but can't be clicked, so this
    // holds whether Save is disabled or hidden while the name is empty.
    EXPECT_FALSE(f.visible_button("First Run Save"));
    f.type("First Run Name Field", "Ada");
    f.press("First Run Save");
    EXPECT_FALSE(f.shown("First Run Panel"));
    EXPECT_EQ(f.text("Home Player Name"), "Ada");
    EXPECT_EQ(f.text("Home Cash"), "0");

    f.press("Play");
    // The bus on display first is owned from the start, so a player with 0 cash can select it and
    // go on.
    EXPECT_EQ(f.text("Garage Price"), "Owned");
    EXPECT_FALSE(f.visible_button("Garage Buy"));
    f.press("Garage Select");
    EXPECT_EQ(f.scene(), "ModeSelectionBus");
    EXPECT_TRUE(f.until_shown("Mode Selection Panel"));  // after the interstitial
    EXPECT_FALSE(f.shown("Home Panel"));
    EXPECT_FALSE(f.shown("First Run Panel"));

    f.press("Mode 1");
    ASSERT_TRUE(f.until_shown("Mode 1 List"));
    EXPECT_TRUE(f.visible_button("Mode 1 Level 1"));
    EXPECT_FALSE(f.visible_button("Mode 1 Level 2"));
    // Sets a value the button must overwrite: LevelNo is static and could already be 0, and then
    // the check below would pass without the press doing anything. Level 1 is stored as index 0.
    LevelSelectionBusSimu::LevelNo = 7;
    f.press("Mode 1 Level 1");
    EXPECT_EQ(LevelSelectionBusSimu::LevelNo, 0);
    ASSERT_TRUE(f.until_shown("Mode 1 Loading"));
    EXPECT_TRUE(f.world.run_until([&] { return f.scene() == "GamePlayBus"; }, 30.0, kFrame));
}

TEST(FrontendScenes, ReturningPlayerPassesStraightToTheSplashAndStillGetsAds) {
    FrontendScenes f;
    // Both keys have to be saved before open(), which loads the scene and runs its first two
    // frames; by the time it returns, Splash is already active.
    SavedKeys::PPP.set(f.world.prefs(), 5);
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("PrivacyPolicy");
    EXPECT_EQ(f.scene(), "Splash");
    // One second leaves room for the fixture's 0.1 s consent and 0.1 s start-up delays. Exactly
    // one initialization is expected.
    f.world.run_for(1.0);
    EXPECT_EQ(f.sdk->initialize_calls(), 1);
    f.world.run_until([&] { return f.scene() == "Main"; }, 6.0, kFrame);
    f.world.step(kFrame);
    EXPECT_TRUE(f.shown("Home Panel"));
    EXPECT_FALSE(f.shown("First Run Panel"));
}

TEST(FrontendScenes, GarageSellsFromThePriceListAndSelectsTheBusOnDisplay) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    SavedKeys::TotalCash.set(f.world.prefs(), 3000);
    f.open("Main");
    f.press("Play");
    f.press("Garage Next");
    EXPECT_EQ(f.text("Garage Price"), "3000 cash + 60 diamonds + 30 gems");
    f.press("Garage Buy");
    EXPECT_TRUE(f.shown("Bus Bought"));
    EXPECT_EQ(f.text("Garage Cash"), "0");
    EXPECT_EQ(f.text("Garage Price"), "Owned");
    f.press("Bus Bought OK");
    f.press("Garage Next");
    f.press("Garage Buy");
    EXPECT_TRUE(f.shown("Not Enough Cash"));
    f.press("Not Enough Cash OK");
    f.press("Garage Previous");
    f.press("Garage Select");
    EXPECT_EQ(Garage::_index, 1);
    EXPECT_EQ(f.scene(), "ModeSelectionBus");
}

TEST(FrontendScenes, TheGarageDisplayTurnsAgainstADragAndDriftsOnAfterwards) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("Main");
    f.press("Play");
    const engine::Object* display = f.world.find_object("Buses");
    ASSERT_TRUE(display && display->active_in_hierarchy());
    auto yaw = [&] { return display->transform().rotation().yaw_degrees(); };
    const float before = yaw();
    f.world.run_for(30 * kFrame, kFrame);
    // 0.05 degrees a frame over 30 frames is 1.5 degrees, counted per frame at this fixed step.
    EXPECT_NEAR(yaw() - before, 30 * 0.05f, 0.01f) << "it drifts by itself";
    // A drag to the right across a fifth of the screen in ten frames.
    f.world.input().press_pointer({640, 360});
    // Lets the press be taken in before the starting angle is read, so the measured turn covers
    // the moves alone.
    f.world.step(kFrame);
    const float dragged_from = yaw();
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 25.6 take x from 640 to 896, 256 in all, which is a fifth of a 1280 wide
        // screen; the 0.02 given with each move also adds up to 0.2.
        f.world.input().move_pointer({640.0f + 25.6f * static_cast<float>(i + 1), 360}, 0.02f);
        f.world.step(kFrame);
    }
    f.world.input().release_pointer();
    EXPECT_LT(yaw() - dragged_from, -4.0f) << "turned against the drag";
    const float released = yaw();
    // Before the drag the yaw grew by itself; now it must keep falling with the pointer released,
    // so the drift takes its direction from the last drag.
    f.world.run_for(60 * kFrame, kFrame);
    EXPECT_LT(yaw(), released) << "and drifts on the same way";
}

TEST(FrontendScenes, AModeTabSwitchesToItsOwnListAlone) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("ModeSelectionBus");
    f.press("Mode 1");
    ASSERT_TRUE(f.until_shown("Mode 1 List"));
    f.press("Mode 3 Tab");
    ASSERT_TRUE(f.until_shown("Mode 3 List"));
    EXPECT_FALSE(f.shown("Mode 1 List"));
    // A tab has two looks under separate names: the chosen one shows its "Selected" object, while
    // the others show the plain tab. Checking both modes proves the old mark was cleared.
    EXPECT_TRUE(f.shown("Mode 3 Tab Selected"));
    EXPECT_TRUE(f.shown("Mode 1 Tab"));
    EXPECT_FALSE(f.shown("Mode 1 Tab Selected"));
    f.press("Mode 3 Level 1");
    EXPECT_TRUE(f.shown("Mode 3 Loading"));
    EXPECT_TRUE(f.world.run_until([&] { return f.scene() == "MOde3"; }, 10.0, kFrame));
}

TEST(FrontendScenes, DailyCoinsShowOnTheHomeBalanceAtOnce) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("Main");
    f.press("Daily Reward");
    f.press("Claim Coins");
    // press() fails on a button that can't be clicked, so Claim Coins must still be clickable
    // after the first claim. The 150 below is the balance after both presses.
    f.press("Claim Coins");
    EXPECT_EQ(SavedKeys::TotalCash.get(f.world.prefs()), 150);
    f.press("Daily Reward Close");
    // Read without reloading Main, so the label has to be refreshed in place and not just when the
    // scene is built.
    EXPECT_EQ(f.text("Home Cash"), "150");
}

TEST(FrontendScenes, LinksOpenTheStorePageAndThePrivacyPolicy) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    std::string error;
    // The expected addresses come from the same settings file as the content, so editing a link
    // there does not break the test.
    const auto settings = content::FrontendSettings::load(
        content::default_content_paths().root / "frontend.json", error);
    ASSERT_TRUE(settings) << error;
    f.open("Main");
    f.press("Settings");
    f.press("Rate Us");
    f.press("Privacy Policy");
    const auto& urls = f.world.app().opened_urls();
    ASSERT_EQ(urls.size(), 2u);
    // The store address is a prefix that ends where the app's identifier is appended; the privacy
    // address is opened as it stands.
    EXPECT_EQ(urls[0], settings->store_app_details + f.world.app().identifier());
    EXPECT_EQ(urls[1], settings->privacy_policy);
    f.press("Settings Back");
    EXPECT_TRUE(f.shown("Home Panel"));
}

// A link that does not open says so, on the screen that offered it, whether the
// launcher fails at once (no xdg-open) or reports it later from its own thread (no
// browser); OK closes the dialog, and a failure from before the scene is not shown.
TEST(FrontendScenes, ALinkThatDoesNotOpenSaysSoAndOkClosesIt) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    const std::shared_ptr<engine::LinkOutcomes> outcomes = f.world.app().link_outcomes();
    bool fail_at_once = true;
    f.world.app().set_url_launcher([&](const std::string&) { return !fail_at_once; });
    EXPECT_FALSE(f.world.app().open_url("https://example.com/before"));
    f.open("Main");
    EXPECT_FALSE(f.shown("Link Failed")) << "a failure of an earlier screen";
    f.press("Settings");
    f.press("Privacy Policy");
    ASSERT_TRUE(f.until_shown("Link Failed", 0.5));
    const std::string words = f.text("Link Failed Text");
    EXPECT_NE(words.find(f.world.app().opened_urls().back()), std::string::npos) << words;
    f.press(content::kLinkFailedOk);
    EXPECT_FALSE(f.shown("Link Failed"));
    EXPECT_TRUE(f.shown("Settings Panel"));

    fail_at_once = false;
    f.press("Rate Us");
    f.world.run_for(0.5);
    EXPECT_FALSE(f.shown("Link Failed")) << "started, and not reported failed";
    outcomes->failed(f.world.app().opened_urls().back());  // as xdg-open's waiting thread does
    EXPECT_TRUE(f.until_shown("Link Failed", 0.5));
}

// The cases show the order of the checks: version 2 is reported although the other members are
// missing too, and a missing store address comes before the missing developer page. Addresses with
// ftp or mailto are refused, three prices are too few, and -3 is named by its zero-based index, 3.
TEST(FrontendSettings, NamesTheFirstWrongMember) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"version": 2})", "version"},
        {R"({"version": 1, "privacy_policy": "https://a.b/p", "bus_prices": [0,1,2,3,4]})",
         "store_app_details"},
        {R"({"version": 1, "store_app_details": "ftp://a.b/", "privacy_policy": "https://a.b/p",
             "bus_prices": [0,1,2,3,4]})",
         "store_app_details must be an http(s) address"},
        {R"({"version": 1, "store_app_details": "https://a.b/?id=", "privacy_policy": "https://a.b/p",
             "developer_page": "https://a.b/d", "farming_game": "mailto:x@a.b",
             "bus_prices": [0,1,2,3,4]})",
         "farming_game must be an http(s) address"},
        {R"({"version": 1, "store_app_details": "https://a.b/?id=", "privacy_policy": "https://a.b/p",
             "developer_page": "https://a.b/d", "farming_game": "https://a.b/f",
             "bus_prices": [0,1,2]})",
         "bus_prices must list 5"},
        {R"({"version": 1, "store_app_details": "https://a.b/?id=", "privacy_policy": "https://a.b/p",
             "developer_page": "https://a.b/d", "farming_game": "https://a.b/f",
             "bus_prices": [0,1,2,-3,4]})",
         "bus_prices[3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new string for each case, so a message left from the previous one can't satisfy the
        // search below. That search looks for a part of the message, which leaves the rest of its
        // wording free.
        std::string error;
        EXPECT_FALSE(content::FrontendSettings::parse(c.json, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace

// The menu's handlers that close the garage into mode selection and open the
// level panels straight from there: each on a control the player sees where the
// panel table puts it, doing what its handler does, with a way on from the panel
// it opens.
TEST(FrontendScenes, TheGarageClosesIntoModesAndModeSelectionOpensTheLevelPanels) {
    const struct {
        std::vector<const char*> presses;
        const char* shown;
        const char* hidden;
        const char* then;  // a control on the panel that leads on
        const char* leads_to_shown;
    } cases[] = {
        {{"Play", "Garage Modes"}, "Mode Selection Panel", "Garage Panel", "Mode 1", "Mode 1 List"},
        {{"Play", "Garage Select", "All Levels"},
         "Level Panel",
         "Mode Selection Panel",
         "Mode 2 Tab",
         "Mode 2 List"},
        {{"Play", "Garage Select", "Mode 2 Levels"},
         "Mode 2 Level Panel",
         "Mode Selection Panel",
         "Mode 2 Panel Level 1",
         "Mode 2 Loading"},
        {{"Play", "Garage Select", "Mode 2 Levels"},
         "Mode 2 Level Panel",
         "Mode Selection Panel",
         "Mode 2 Panel Back",
         "Mode Selection Panel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.presses.back()) + " then " + c.then);
        FrontendScenes f;
        SavedKeys::PF_Panel.set(f.world.prefs(), 10);
        f.open("Main");
        for (const char* b : c.presses) {
            ASSERT_TRUE(
                f.world.run_until([&] { return f.visible_button(b) != nullptr; }, 10.0, kFrame))
                << b;
            f.press(b);
        }
        ASSERT_TRUE(f.until_shown(c.shown));
        EXPECT_FALSE(f.shown(c.hidden));
        ASSERT_TRUE(f.visible_button(c.then)) << "no way on from " << c.shown;
        f.press(c.then);
        EXPECT_TRUE(f.until_shown(c.leads_to_shown));
    }
}

// "All sounds: On" brings the button clicks back with the rest, and the garage's
// OK buttons click.
TEST(FrontendScenes, AllSoundsOnRestoresTheClicksAndTheGaragesOkClicks) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("Main");
    const auto* menu = f.world.find_object("Menu");
    ASSERT_TRUE(menu);
    auto& click = *menu->find_descendant("Click Sound")->get_component<engine::AudioSource>();
    f.press("Settings");
    f.press("Click Sound Off");
    ASSERT_EQ(click.volume(), 0.0f);
    f.press("All Sounds On");
    EXPECT_EQ(click.volume(), 1.0f);
    f.press("Settings Back");
    f.press("Play");
    f.press("Garage Next");
    f.press("Garage Buy");  // a new player's cash buys no second bus
    ASSERT_TRUE(f.visible_button("Not Enough Cash OK"));
    click.stop();
    f.press("Not Enough Cash OK");
    EXPECT_TRUE(click.is_playing());
}

// Settings' On / Off show which one holds: the chosen one lit, the other quiet,
// read from what the setting switches, so a setting that another button changed
// (All sounds On brings the clicks back) shows right too.
TEST(FrontendScenes, SettingsOnAndOffShowWhichOneHolds) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("Main");
    f.press("Settings");
    const auto face = [&](const std::string& name) {
        return f.world.find_object(name)->get_component<engine::Image>()->color();
    };
    const auto expect_chosen = [&](const std::string& chosen, const std::string& other) {
        EXPECT_EQ(face(chosen), content::palette::button) << chosen << " is not lit";
        EXPECT_EQ(face(other), content::palette::unchosen) << other << " is lit";
    };
    const struct {
        const char* press;
        const char* lit;
        const char* quiet;
    } steps[] = {
        {"Click Sound Off", "Click Sound Off", "Click Sound On"},
        {"Click Sound On", "Click Sound On", "Click Sound Off"},
        {"All Sounds Off", "All Sounds Off", "All Sounds On"},
        {"Click Sound Off", "Click Sound Off", "Click Sound On"},
        {"All Sounds On", "All Sounds On", "All Sounds Off"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.press);
        f.press(step.press);
        expect_chosen(step.lit, step.quiet);
    }
    expect_chosen("Click Sound On", "Click Sound Off");  // brought back by All sounds On
    // No music plays in a menu opened without its sound manager.
    expect_chosen("Music Off", "Music On");
}

// The daily coins dialog says what Claim gives and, claimed, offers the next
// step; the balance beside it counts the claim.
TEST(FrontendScenes, DailyCoinsShowTheClaimOnOfferAndTheBalance) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    SavedKeys::TotalCash.set(f.world.prefs(), 1000);
    SavedKeys::counter.set(f.world.prefs(), 6);
    f.open("Main");
    f.press("Daily Reward");
    ASSERT_TRUE(f.shown("Daily Reward Panel Card"));
    EXPECT_EQ(f.text("Daily Reward Offer"), "+300 coins");
    EXPECT_EQ(f.text("Daily Reward Cash"), "1000");
    const struct {
        int cash;
        const char* offer;
    } claims[] = {{1300, "+350 coins"}, {1650, "All claimed"}, {1650, "All claimed"}};
    for (const auto& c : claims) {
        f.press("Claim Coins");
        f.world.step(FrontendScenes::kFrame);
        EXPECT_EQ(SavedKeys::TotalCash.get(f.world.prefs()), c.cash);
        EXPECT_EQ(f.text("Daily Reward Offer"), c.offer);
        EXPECT_EQ(f.text("Daily Reward Cash"), std::to_string(c.cash));
    }
    f.press("Daily Reward Close");
    EXPECT_FALSE(f.shown("Daily Reward Panel"));
}

// A tap on a locked level answers with how to open it, for a few seconds; an
// open level's veil is gone and the tap plays it.
TEST(FrontendScenes, ALockedLevelSaysHowToOpenIt) {
    FrontendScenes f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    f.open("ModeSelectionBus");
    ASSERT_TRUE(f.until_shown("Mode Selection Panel"));
    f.press("Mode 1");
    ASSERT_TRUE(f.until_shown("Mode 1 List"));
    EXPECT_FALSE(f.shown("Mode 1 Locked Notice"));
    f.press("Mode 1 Level 4 Lock");
    ASSERT_TRUE(f.shown("Mode 1 Locked Notice"));
    EXPECT_EQ(f.text("Mode 1 Locked Notice Text"), "Level 4 opens when you finish level 3");
    f.world.time().set_time_scale(0);  // the answer's time is the player's, not the game's
    f.world.run_for(LockedLevelNotice::kShownFor + 0.1, FrontendScenes::kFrame);
    EXPECT_FALSE(f.shown("Mode 1 Locked Notice"));
    EXPECT_FALSE(f.visible_button("Mode 1 Level 1 Lock")) << "level 1 is never locked";
}
