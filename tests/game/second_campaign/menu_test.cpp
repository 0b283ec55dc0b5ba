// The second campaign's menu, splash and loading component: the menu's panel
// handlers (with their clicks and banners), its settings and outside links, and
// the two timed scene loads.

#include "game/second_campaign/menu.h"

#include "game/second_campaign/loading.h"
#include "game/second_campaign/splash.h"
#include "game/services/saved_keys.h"
#include "second_campaign_fixture.h"
#include "vehicle/mobile_input_mode.h"

using second_test::child;
using second_test::kBefore;
using second_test::kFrame;
using second_test::SecondCampaignFixture;

namespace {

// Calls the menu's handlers directly and compares its panels, click sound and banners before and
// after, then checks the splash and the loading component by which scene the virtual clock brings
// up. MenuFixture adds a built Menu to the campaign fixture; start_menu must run before panels or
// clicked, because both go through the pointer it sets. Panel state is written as seven digits
// with panel 0 first, so 1000000 is the first panel alone.
class MenuFixture : public SecondCampaignFixture {
public:
    // The scene has started by the time this returns, so anything the menu's start must act on,
    // such as a frozen clock or a banner already up, has to be arranged before the call.
    Menu& start_menu() {
        start([this](engine::Scene& s) {
            engine::Object& holder = s.create("Menu");
            menu = &holder.add_component<Menu>();
            menu->Click_Sound = &holder.add_child("Click").add_component<engine::AudioSource>();
            // A 30-second clip outlasts the checks, so is_playing still tells that a handler
            // clicked.
            menu->Click_Sound->set_clip(engine::AudioClip::make("click", 30.0));
            // This one ends at the id because RateUs appends the app's identifier; the other three
            // addresses are opened as they stand.
            menu->store_address = "https://store.example/details?id=";
            menu->privacy_address = "https://example.com/privacy";
            menu->developer_address = "https://store.example/dev?id=maker";
            menu->farming_address = "https://store.example/details?id=farm";
            engine::Object& ui = s.create("UI");
            for (int i = 0; i < 7; ++i)
                menu->panels.emplace_back(&child(ui, "Panel " + std::to_string(i), i == 0));
        });
        return *menu;
    }
    // Panels 0..6 as '1' (active) and '0'.
    std::string panels() const {
        std::string out;
        for (const auto& p : menu->panels) out += p->active_self() ? '1' : '0';
        return out;
    }
    bool clicked() const { return menu->Click_Sound->is_playing(); }

    Menu* menu = nullptr;
};

TEST(SecondMenu, StartUnfreezesTimeAndTakesTheRectangleBannerDown) {
    MenuFixture f;
    f.ads->showAdMobRectangleBannerBottomLeft();
    f.world.run_for(0.5);
    // Without seeing the banner up first, its absence after the start would prove nothing.
    ASSERT_TRUE(f.banner_showing(AdsManager::kRectangleBottomLeft));
    f.world.time().set_time_scale(0.0f);
    f.start_menu();
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_FALSE(f.banner_showing(AdsManager::kRectangleBottomLeft));
    EXPECT_EQ(f.panels(), "1000000");
}

TEST(SecondMenu, EachPanelHandlerSwitchesItsPanelsClicksAndBanners) {
    using Handler = void (Menu::*)();
    // kNone means that the banner is not checked for that handler, not that it must stay
    // unchanged.
    enum Banner { kNone, kShows, kHides };
    // The strings are panels 0 to 6 before and after the call: Play turns 1000000 into 0001000, so
    // panel 0 closes and panel 3 opens. Offroad_mode_Level_Back starts with panels 5 and 6 both
    // open, because it has to close either list.
    const struct {
        const char* name;
        Handler handler;
        const char* before;
        const char* after;
        bool click;
        Banner rectangle;
    } cases[] = {
        {"Play", &Menu::Play, "1000000", "0001000", true, kNone},
        {"School_Bus_mode_Level", &Menu::School_Bus_mode_Level, "0001000", "0000001", false, kNone},
        {"Offroad_mode_Level", &Menu::Offroad_mode_Level, "0001000", "0000010", false, kNone},
        {"Offroad_mode_Level_Back", &Menu::Offroad_mode_Level_Back, "0000011", "0001000", false,
         kNone},
        {"Level_Panel", &Menu::Level_Panel, "0001000", "0000100", true, kNone},
        {"Level_Back", &Menu::Level_Back, "0000100", "0001000", true, kNone},
        {"Exit_panel", &Menu::Exit_panel, "1000000", "0010000", true, kShows},
        {"Settting_Panel", &Menu::Settting_Panel, "1000000", "0100000", true, kShows},
        {"Settting_Back from settings", &Menu::Settting_Back, "0100000", "1000000", true, kHides},
        {"Settting_Back from exit", &Menu::Settting_Back, "0010000", "1000000", true, kHides},
        // The lists (4 to 6) are left as they are.
        {"Settting_Back from modes", &Menu::Settting_Back, "0001111", "1000111", true, kHides},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so a click or banner left by one handler cannot
        // satisfy the check of the next.
        MenuFixture f;
        Menu& m = f.start_menu();
        // The banner is raised after start_menu because the menu's start takes the rectangle
        // banner down.
        if (c.rectangle == kHides) {
            f.ads->showAdMobRectangleBannerBottomLeft();
            f.world.run_for(0.5);
            ASSERT_TRUE(f.banner_showing(AdsManager::kRectangleBottomLeft));
        }
        // Most handlers are used from a panel other than the one the menu opens on, so the
        // starting state is forced here.
        for (int i = 0; i < 7; ++i) f.menu->panels[i].set_active(c.before[i] == '1');
        (m.*c.handler)();
        EXPECT_EQ(f.panels(), c.after);
        EXPECT_EQ(f.clicked(), c.click);
        if (c.rectangle == kShows) {
            EXPECT_TRUE(f.banner(AdsManager::kRectangleBottomLeft));
        }
        if (c.rectangle == kHides) {
            EXPECT_FALSE(f.banner_showing(AdsManager::kRectangleBottomLeft));
        }
    }
}

TEST(SecondMenu, SettingsStoreTheSteeringModeAndSetTheListenerVolume) {
    MenuFixture f;
    Menu& m = f.start_menu();
    m.Touch();
    EXPECT_EQ(SavedKeys::MyControl.get(f.world.prefs()), SavedValues::TouchButtons);
    // The choice has to land in two places: the stored key, and the input mode the vehicle code
    // reads from the world.
    EXPECT_EQ(vehicle::mobile_input_mode(f.world), vehicle::MobileInputMode::TouchButtons);
    m.Steering();
    EXPECT_EQ(SavedKeys::MyControl.get(f.world.prefs()), SavedValues::SteeringWheel);
    EXPECT_EQ(vehicle::mobile_input_mode(f.world), vehicle::MobileInputMode::SteeringWheel);
    m.SoundOff();
    EXPECT_EQ(f.world.audio().listener_volume, 0.0f);
    m.SoundOn();
    EXPECT_EQ(f.world.audio().listener_volume, 1.0f);
    EXPECT_TRUE(f.clicked());
    // Checked just before Quit, so the request found afterwards is Quit's own doing.
    EXPECT_FALSE(f.world.app().quit_requested());
    m.Quit();
    EXPECT_TRUE(f.world.app().quit_requested());
}

TEST(SecondMenu, OutsideLinksOpenTheirSettingsAndOnlyHttpAddresses) {
    MenuFixture f;
    Menu& m = f.start_menu();
    m.Privacy();
    m.RateUs();
    m.Mgames();
    m.Farming();
    // The addresses are compared in the order of the calls above, with the identifier joined on
    // only for RateUs.
    const std::vector<std::string> expected{
        "https://example.com/privacy",
        "https://store.example/details?id=" + f.world.app().identifier(),
        "https://store.example/dev?id=maker", "https://store.example/details?id=farm"};
    EXPECT_EQ(f.world.app().opened_urls(), expected);
    // A damaged setting is never handed to the system.
    m.farming_address = "file:///etc/passwd";
    m.Farming();
    // The count stays at four: an address with another scheme is dropped and opens nothing.
    EXPECT_EQ(f.world.app().opened_urls().size(), expected.size());
}

TEST(SecondSplash, ShowsTheTopBannerAndOpensMainMenuFiveSecondsLater) {
    SecondCampaignFixture f;
    // The splash has to reach its scene load even when the clock was left frozen.
    f.world.time().set_time_scale(0.0f);
    f.start([](engine::Scene& s) { s.create("Splash").add_component<Splash>(); });
    EXPECT_TRUE(f.banner(AdsManager::kFullAdaptiveTop));
    // First must still be up a little over a frame before the five seconds end; the two frames
    // after that cross the mark and let the load take effect.
    f.world.run_for(5.0 - kBefore - kFrame);
    EXPECT_EQ(f.scene(), "First");
    f.world.run_for(2 * kFrame);
    EXPECT_EQ(f.scene(), "main menu");
}

TEST(SecondLoading, OpensTheGameplay2LevelsFiveSecondsAfterItsPanelFirstShows) {
    SecondCampaignFixture f;
    engine::Object* panel = nullptr;
    f.start([&panel](engine::Scene& s) {
        // The panel is built inactive, which keeps the component on it from starting along with
        // the scene.
        panel = &child(s.create("UI"), "Loading Panel", false);
        panel->add_component<Loading>();
    });
    f.world.run_for(3.0);
    EXPECT_EQ(f.scene(), "First") << "it waits for its panel";
    // Frozen only now, so the scale of 1 read a frame later must come from the component's start.
    f.world.time().set_time_scale(0.0f);
    panel->set_active(true);
    f.world.step(kFrame);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    panel->set_active(false);  // the wait is a scheduled call: it survives this
    // One frame has passed since the panel was shown, so this ends one frame short of five
    // seconds, and the two frames that follow end one past it.
    f.world.run_for(5.0 - 2 * kFrame);
    EXPECT_EQ(f.scene(), "First");
    f.world.run_for(2 * kFrame);
    EXPECT_EQ(f.scene(), "SampleScene terrain");
}

}  // namespace
