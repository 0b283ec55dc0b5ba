// The main menu: what it shows when it starts, its panel stack, the mode
// sequences that open the level lists, and the settings and link buttons.

#include "game/bus_frontend/mian_bus.h"

#include "game/services/saved_keys.h"
#include "menu_fixture.h"

using frontend_test::kBefore;
using frontend_test::kFrame;
using frontend_test::MenuFixture;

namespace {

TEST(MianBusStart, FreshInstallShowsZeroBalancesZeroProgressEmptyBarsAndPlayerName) {
    MenuFixture f;
    // Time scale and listener volume are both put at 0 before the menu starts, so the two checks
    // for 1 further down pass only if the start itself restores them. A menu entered from a paused
    // or muted scene depends on that.
    f.world.time().set_time_scale(0.0f);
    f.world.audio().listener_volume = 0.0f;
    MianBus& m = f.start_menu();

    EXPECT_EQ(m.totalCoins->text(), "0");
    // Each of these balances is shown by four labels, numbered 0 to 3. The loop reads every one,
    // so a start that fills only some of them fails here.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.text("Purple " + std::to_string(i)), "0");
        EXPECT_EQ(f.text("Diamond " + std::to_string(i)), "0");
    }
    for (const auto* t : {&m.Txt_mode_compl1, &m.Txt_mode_compl2, &m.Txt_mode_compl3}) {
        EXPECT_EQ((*t)->text(), "0");
    }
    for (const auto* fill : {&m.Fill_M1, &m.Fill_M2, &m.Fill_M3}) {
        EXPECT_EQ((*fill)->fill_amount(), 0.0f);
    }
    EXPECT_EQ(f.profile->loadname->text(), "Player Name");
    // Home under the first-run profile panel, which waits for a name.
    EXPECT_EQ(f.panels(), "10000000100");
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_EQ(f.world.audio().listener_volume, 1.0f);
    EXPECT_TRUE(f.sound->music_source().is_playing());
    EXPECT_EQ(f.sound->music_source().clip(), f.sound->menuSound);
    f.world.run_for(0.5);  // the banner's load
    EXPECT_TRUE(f.top_banner_shown());
}

TEST(MianBusStart, ShowsEachStoredBalanceAndProgressInItsOwnPlace) {
    MenuFixture f;
    auto& prefs = f.world.prefs();
    // Each balance and completion key gets a number of its own, so a label fed from the wrong key
    // shows a value that belongs to another one.
    SavedKeys::TotalCash.set(prefs, 1250);
    // A balance below zero is shown as it is stored, "-30", and not raised to 0.
    SavedKeys::TotalCash_Purple.set(prefs, -30);
    SavedKeys::TotalCash_Diomnd.set(prefs, 340);
    // The keys are numbered M2, M10 and M13 but feed the first, second and third completion label
    // in that order: 10, 20 and 100.
    SavedKeys::Total_Mode_Complt_M2.set(prefs, 10);
    SavedKeys::Total_Mode_Complt_M10.set(prefs, 20);
    SavedKeys::Total_Mode_Complt_M13.set(prefs, 100);
    SavedKeys::fillM1.set(prefs, 0.3f);
    SavedKeys::fillM2.set(prefs, 0.0f);
    SavedKeys::fillM3.set(prefs, 1.1f);  // ten completions and one more
    MianBus& m = f.start_menu();

    EXPECT_EQ(m.totalCoins->text(), "1250");
    EXPECT_EQ(f.text("Purple 3"), "-30");
    EXPECT_EQ(f.text("Diamond 3"), "340");
    EXPECT_EQ(m.Txt_mode_compl1->text(), "10");
    EXPECT_EQ(m.Txt_mode_compl2->text(), "20");
    EXPECT_EQ(m.Txt_mode_compl3->text(), "100");
    EXPECT_FLOAT_EQ(m.Fill_M1->fill_amount(), 0.3f);
    EXPECT_EQ(m.Fill_M2->fill_amount(), 0.0f);
    // The stored 1.1 reads back from the image as 1.0, so a count past the tenth completion leaves
    // the bar full instead of overflowing it.
    EXPECT_EQ(m.Fill_M3->fill_amount(), 1.0f);
}

TEST(MianBusStart, ASavedNameOpensOnHomeInsteadOfTheFirstRunPanel) {
    // Only exactly 10 counts as a saved name. The neighbours 9 and 11 would expose a comparison
    // such as "at least 10", and 0 stands for a profile that is not finished.
    for (const int stored : {0, 9, 10, 11}) {
        SCOPED_TRACE(stored);
        MenuFixture f;
        SavedKeys::PF_Panel.set(f.world.prefs(), stored);
        f.start_menu();
        EXPECT_EQ(f.panel(8).active_self(), stored != 10);
        EXPECT_TRUE(f.panel(0).active_self());
    }
}

TEST(MianBusPanels, EachHandlerOpensAndClosesItsPanels) {
    using Handler = void (MianBus::*)();
    const struct {
        const char* name;
        Handler handler;
        int open;  // the panel that was open before, 0..10
        // One character for each of the panels 0 to 10, left to right, with 1 for active.
        // "00010000000" is panel 3 alone, and "10000001000" is home together with panel 7.
        const char* panels;
        // Whether the Buses object is active afterwards. In this table that goes with ending on
        // panel 3, so a handler that leaves panel 3 also has to hide the buses.
        bool buses;
    } cases[] = {
        {"Play", &MianBus::Play, 0, "00010000000", true},
        {"Garage_Back", &MianBus::Garage_Back, 3, "10000000000", false},
        {"Mode_Panel", &MianBus::Mode_Panel, 3, "00001000000", false},
        {"Mode_Back", &MianBus::Mode_Back, 4, "00010000000", true},
        {"Level_panel", &MianBus::Level_panel, 4, "00000100000", false},
        {"Level_Back", &MianBus::Level_Back, 5, "00001000000", false},
        {"LevelM2_panel", &MianBus::LevelM2_panel, 4, "00000010000", false},
        {"LevelM2_Back", &MianBus::LevelM2_Back, 6, "00001000000", false},
        {"Settingpanel", &MianBus::Settingpanel, 0, "00100000000", false},
        {"Exitpanel", &MianBus::Exitpanel, 0, "01000000000", false},
        {"AVTR_Panel", &MianBus::AVTR_Panel, 0, "10000001000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f;
        // With 10 stored the first-run panel stays closed. Otherwise panel 8 would add a 1 to the
        // result of handlers that do not touch it.
        SavedKeys::PF_Panel.set(f.world.prefs(), 10);
        MianBus& m = f.start_menu();
        // Home is closed before the starting panel is opened. In the other order, the cases that
        // start from panel 0 would begin with no panel open at all.
        f.panel(0).set_active(false);
        f.panel(c.open).set_active(true);
        (m.*c.handler)();
        EXPECT_EQ(f.panels(), c.panels);
        EXPECT_EQ(m.Buses->active_self(), c.buses);
    }
}

TEST(MianBusPanels, BackPnaleReturnsHomeFromPanels1To5HidesTheBottomLeftBannerAndLeavesPanel6) {
    for (int open = 1; open <= 5; ++open) {
        SCOPED_TRACE(open);
        MenuFixture f;
        SavedKeys::PF_Panel.set(f.world.prefs(), 10);
        MianBus& m = f.start_menu();
        m.Settingpanel();  // shows the bottom-left rectangle banner
        f.world.run_for(0.5);
        // The banner must really be up at this point, or the check that Back_Pnale hides it would
        // pass without proving anything.
        ASSERT_TRUE(f.ads->banner(AdsManager::kRectangleBottomLeft).Showing);
        // Overwrites the panels Settingpanel left behind. With open at 3, panels 3 and 6 are on
        // and home is off, so the leading 1 in the expected string can only come from Back_Pnale.
        for (int i = 0; i <= 6; ++i) f.panel(i).set_active(i == open || i == 6);

        m.Back_Pnale();
        EXPECT_EQ(f.panels(), "10000010000");
        EXPECT_FALSE(f.ads->banner(AdsManager::kRectangleBottomLeft).Showing);
    }
}

// The mode buttons cover the screen and take the top banner off, ask for an
// interstitial after 1.5 s and open the mode's list 1 s later with its tab
// highlighted and the banner back.
TEST(MianBusModes, ModeSequenceOpensTheListAndTabsOfItsModeAfterTheAdTransition) {
    using Handler = void (MianBus::*)();
    const struct {
        Handler handler;
        // One character for each entry of Level_panelnew. The array has four lists while there are
        // three tabs, because the last list belongs to Mode_New_Raxo, which has no tab.
        const char* lists;
        const char* tabs_on;
        // The images for tabs that are not selected, the exact opposite of tabs_on: for Mode2,
        // "010" goes with "101". Both sets are checked because the code switches them separately.
        const char* tabs_off;
    } cases[] = {
        {&MianBus::Mode1, "1000", "100", "011"},
        {&MianBus::Mode2, "0100", "010", "101"},
        {&MianBus::Mode3, "0010", "001", "110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lists);
        MenuFixture f;
        SavedKeys::PF_Panel.set(f.world.prefs(), 10);
        MianBus& m = f.start_menu();
        m.Play();
        m.Mode_Panel();
        // Lets the top banner finish loading, so that its absence right after the handler means it
        // was taken off and not that it had never appeared.
        f.world.run_for(0.5);
        ASSERT_TRUE(f.top_banner_shown());
        // Counted after Play and Mode_Panel, so that only the click of the mode button itself is
        // measured.
        const auto clicks = m.Click->play_count();
        (m.*c.handler)();

        EXPECT_TRUE(m.Before_Loading->active_self());
        EXPECT_FALSE(f.top_banner_shown());
        EXPECT_EQ(m.Click->play_count(), clicks + 1);
        // Each deadline is tested from both sides: a run that ends just short of it, then a single
        // frame that crosses it.
        f.world.run_for(1.5 - kBefore);
        EXPECT_FALSE(f.interstitial_asked());
        f.world.run_for(kFrame);
        EXPECT_TRUE(f.interstitial_asked());
        // The waits so far add up to (1.5 - kBefore) + kFrame + (1.0 - kFrame) = 2.5 - kBefore,
        // still short of the switch. The cover and the mode panel must therefore be unchanged, and
        // the next frame passes 2.5 s.
        f.world.run_for(1.0 - kFrame);
        EXPECT_TRUE(m.Before_Loading->active_self());
        EXPECT_EQ(f.panels(), "00001000000");
        EXPECT_FALSE(f.top_banner_shown());
        f.world.run_for(kFrame);
        EXPECT_FALSE(m.Before_Loading->active_self());
        EXPECT_EQ(f.panels(), "00000100000");
        EXPECT_TRUE(f.top_banner_shown());
        EXPECT_EQ(MenuFixture::shown(m.Level_panelnew), c.lists);
        EXPECT_EQ(MenuFixture::shown(m.Mode_btn_true), c.tabs_on);
        EXPECT_EQ(MenuFixture::shown(m.Mode_btn_false), c.tabs_off);
    }
}

TEST(MianBusModes, Mode3WhileTheMode1ListIsOpenLeavesMode1ShownUntilLevelBack) {
    MenuFixture f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    MianBus& m = f.start_menu();
    m.Play();
    m.Mode_Panel();
    m.Mode1();
    f.world.run_for(2.5);
    ASSERT_EQ(MenuFixture::shown(m.Level_panelnew), "1000");

    // Started without Level_Back in between. Mode3 turns on its own list and tab but does not turn
    // off those of Mode1, so the lists go from "1000" to "1010".
    m.Mode3();
    f.world.run_for(2.5);
    EXPECT_EQ(MenuFixture::shown(m.Level_panelnew), "1010");
    EXPECT_EQ(MenuFixture::shown(m.Mode_btn_true), "101");
    // Mode1 left "011" here; Mode3 turns the first image on and the third off. The first tab now
    // has its selected and its unselected image on together.
    EXPECT_EQ(MenuFixture::shown(m.Mode_btn_false), "110");

    // Level_Back clears every list and both sets of tab images, whichever modes were opened, so
    // the next mode starts from a clean state.
    m.Level_Back();
    EXPECT_EQ(MenuFixture::shown(m.Level_panelnew), "0000");
    EXPECT_EQ(MenuFixture::shown(m.Mode_btn_true), "000");
    EXPECT_EQ(MenuFixture::shown(m.Mode_btn_false), "000");
    EXPECT_EQ(f.panels(), "00001000000");
}

TEST(MianBusModes, ExtraModeOpensItsListOutsideTheLevelPanelAndItsBackReturns) {
    MenuFixture f;
    SavedKeys::PF_Panel.set(f.world.prefs(), 10);
    MianBus& m = f.start_menu();
    m.Play();
    m.Mode_Panel();
    f.world.run_for(0.5);
    ASSERT_TRUE(f.top_banner_shown());
    m.Mode_New_Raxo();
    EXPECT_TRUE(m.Before_Loading->active_self());
    EXPECT_FALSE(f.top_banner_shown());
    f.world.run_for(1.5 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    // Completes exactly 2.5 s, (1.5 - kBefore) + (1.0 + kBefore), so the request for the ad and
    // the opening of the list both fall within this one run.
    f.world.run_for(1.0 + kBefore);
    EXPECT_TRUE(f.interstitial_asked());
    EXPECT_FALSE(m.Before_Loading->active_self());
    EXPECT_TRUE(f.top_banner_shown());
    EXPECT_EQ(MenuFixture::shown(m.Level_panelnew), "0001");
    // No panel is on, because this list stands outside the panel stack. Its own back handler has
    // to bring panel 4 up again, since there is no open panel to return from.
    EXPECT_EQ(f.panels(), "00000000000");

    m.Mode_New_Raxo_Back();
    EXPECT_EQ(MenuFixture::shown(m.Level_panelnew), "0000");
    EXPECT_EQ(f.panels(), "00001000000");
}

TEST(MianBusSettings, SoundButtonsLastUntilTheMenuStartsAgain) {
    MenuFixture f;
    MianBus& m = f.start_menu();
    // Three independent switches: AllSoundsOff sets the listener volume, Sound_OFF the volume of
    // the click source, and Music_Off stops the music source.
    m.AllSoundsOff();
    m.Sound_OFF();
    m.Music_Off();
    EXPECT_EQ(f.world.audio().listener_volume, 0.0f);
    EXPECT_EQ(m.Click->volume(), 0.0f);
    EXPECT_FALSE(f.sound->music_source().is_playing());
    // Stopping the music keeps its clip, so Music_ON can resume without choosing one again.
    EXPECT_EQ(f.sound->music_source().clip(), f.sound->menuSound);

    m.Music_ON();
    m.Click_ON();
    EXPECT_TRUE(f.sound->music_source().is_playing());
    EXPECT_EQ(m.Click->volume(), 1.0f);
    // Music and clicks are switched on again at their sources, but the listener volume is still 0
    // until AllSoundsON raises it.
    EXPECT_EQ(f.world.audio().listener_volume, 0.0f);
    m.AllSoundsON();
    EXPECT_EQ(f.world.audio().listener_volume, 1.0f);

    m.AllSoundsOff();
    // Starts the menu again in the same world. The choice to mute is not carried over: the start
    // puts the listener volume back to 1.
    f.start_menu();
    EXPECT_EQ(f.world.audio().listener_volume, 1.0f);
}

TEST(MianBusSettings, LinksOpenInTheBrowserAndExitQuits) {
    MenuFixture f;
    MianBus& m = f.start_menu();
    m.RateUs();
    m.Open_Link("https://example.com/privacy");
    // A fatal check, because the lines below index both entries and would read past the end if a
    // link had not been opened.
    ASSERT_EQ(f.world.app().opened_urls().size(), 2u);
    EXPECT_EQ(f.world.app().opened_urls()[0],
              "https://store.example/details?id=" + f.world.app().identifier());
    EXPECT_EQ(f.world.app().opened_urls()[1], "https://example.com/privacy");
    EXPECT_FALSE(f.world.app().quit_requested());
    m.Exit_Yes();
    EXPECT_TRUE(f.world.app().quit_requested());
}

}  // namespace
