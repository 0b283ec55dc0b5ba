// The player profile: the avatar and flag choosers with the refresh they share,
// and the name editor.

#include "game/services/saved_keys.h"
#include "menu_fixture.h"

using frontend_test::kFrame;
using frontend_test::MenuFixture;

namespace {

using Handler = void (MianBus::*)();

// Each handler is called straight through its member pointer, and the saved key is read back with
// no frame in between, so a handler has to store its number during the call itself. The
// post-increment compares and moves on in one go: avatars must give 0 to 5, flags 0 to 11.
TEST(Profile, EachChoiceHandlerStoresItsOwnNumber) {
    // The order of these arrays is the expectation, because a handler's position is the number it
    // must store. The names count from one and the numbers from zero, so avtr1 stores 0 and avtr6
    // stores 5.
    const Handler avatars[] = {&MianBus::avtr1, &MianBus::avtr2, &MianBus::avtr3,
                               &MianBus::avtr4, &MianBus::avtr5, &MianBus::avtr6};
    // The odd spellings falgr7 and falg9 are the real member names; they sit seventh and ninth and
    // so must store 6 and 8.
    const Handler flags[] = {&MianBus::flag1, &MianBus::flag2,  &MianBus::flag3,  &MianBus::flag4,
                             &MianBus::flag5, &MianBus::flag6,  &MianBus::falgr7, &MianBus::flag8,
                             &MianBus::falg9, &MianBus::flag10, &MianBus::flag11, &MianBus::flag12};
    MenuFixture f;
    MianBus& m = f.start_menu();
    int expected = 0;
    for (const Handler choose : avatars) {
        (m.*choose)();
        EXPECT_EQ(SavedKeys::avtr.get(f.world.prefs()), expected++);
    }
    // Flags have a key and a numbering of their own, so counting starts again at 0.
    expected = 0;
    for (const Handler choose : flags) {
        (m.*choose)();
        EXPECT_EQ(SavedKeys::flag.get(f.world.prefs()), expected++);
    }
}

TEST(Profile, ImagesFollowTheStoredChoiceOnlyWhileAChooserIsOpen) {
    MenuFixture f;
    SavedKeys::avtr.set(f.world.prefs(), 3);
    MianBus& m = f.start_menu();
    // Both choosers are closed here, so half a second of frames must leave the images alone
    // although avatar 3 is already stored.
    f.world.run_for(0.5);
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "100000");  // as the scene made them
    EXPECT_FALSE(f.log.contains("Testinf Profiler"));

    m.Avtr_panel_tru();
    EXPECT_TRUE(f.panel(9).active_self());
    f.world.step(kFrame);
    // The string has one digit per image in array order, 1 for a shown one; stored avatar 3 is
    // therefore the fourth digit.
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "000100");
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar_profiler), "000100");
    EXPECT_EQ(MenuFixture::shown(m.Img_Flag_main), "000000000000");  // no flag chosen yet
    // The refresh logs this line once per frame it runs, so the count tells how many refreshes
    // there were: one step with the chooser open, one entry.
    EXPECT_EQ(f.log.count("Testinf Profiler"), 1);

    m.avtr6();
    f.world.step(kFrame);
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "000001");
    m.Avtr_panel_Fal();
    EXPECT_FALSE(f.panel(9).active_self());
    // The choice is stored with the chooser closed, so the pictures keep showing avatar 5 and the
    // log count stays at the two open frames.
    m.avtr1();
    f.world.run_for(0.5);
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "000001");
    EXPECT_EQ(f.log.count("Testinf Profiler"), 2);
}

TEST(Profile, LastFlagChosenIsTheOnlyOneShownAtHomeAndInTheProfile) {
    MenuFixture f;
    MianBus& m = f.start_menu();
    m.Flag_panel_tru();
    m.flag10();  // flag 9
    // This frame puts flag 9 on screen first, so the next refresh has to switch an image off as
    // well as one on.
    f.world.step(kFrame);
    m.flag4();  // flag 3
    f.world.step(kFrame);
    EXPECT_EQ(MenuFixture::shown(m.Img_Flag_main), "000100000000");
    EXPECT_EQ(MenuFixture::shown(m.img_Flags_Profiler), "000100000000");
    // The selection frames are checked right after this call, without a step: it marks the stored
    // flag at once.
    m.Select_Box_Tru_Falgs();
    EXPECT_EQ(MenuFixture::shown(m.Flag_select_Box), "000100000000");
}

TEST(Profile, ClosingEitherChooserStopsTheRefreshForBoth) {
    MenuFixture f;
    MianBus& m = f.start_menu();
    m.Avtr_panel_tru();
    m.Flag_panel_tru();
    // The avatar panel stays open, yet the one profiler switch that both choosers share is now
    // off.
    m.Falg_panel_Fal();
    EXPECT_TRUE(f.panel(9).active_self());
    EXPECT_FALSE(m.profiler);
    // This stores 4, which a refresh still running would show as 000010; the images must stay as
    // the scene made them.
    m.avtr5();
    f.world.run_for(0.5);
    EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "100000");
}

TEST(Profile, ChoiceOutsideTheRangeLeavesImagesAndFramesAlone) {
    const struct {
        int avatar;
        int flag;
    } cases[] = {{6, 12}, {-1, -1}, {1000, 99}};
    // 6 and 12 are the first numbers past the six avatars and twelve flags, -1 lies just below the
    // range and the last pair far above it. Each pair gets a fresh fixture, so no picture carries
    // over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        MenuFixture f;
        SavedKeys::avtr.set(f.world.prefs(), c.avatar);
        SavedKeys::flag.set(f.world.prefs(), c.flag);
        MianBus& m = f.start_menu();
        m.Avtr_panel_tru();
        m.Select_Box_Tru();
        m.Select_Box_Tru_Falgs();
        f.world.run_for(0.1);
        EXPECT_EQ(MenuFixture::shown(m.Img_Avtar), "100000");
        // A stored number out of range differs from a missing key: here the scene's first flag
        // stays on, while with no key at all the refresh turns every flag off.
        EXPECT_EQ(MenuFixture::shown(m.Img_Flag_main), "100000000000");
        EXPECT_EQ(MenuFixture::shown(m.Avtr_select_Box), "000000");
        EXPECT_EQ(MenuFixture::shown(m.Flag_select_Box), "000000000000");
        // Indexing an image array with such a number must not surface as a logged error either.
        for (const auto& e : f.log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    }
}

TEST(ProfileName, SaveIsUsableFromTheFirstCharacterAndStoresTheNameOnce) {
    MenuFixture f;
    f.start_menu();
    engine::Button& save = *f.profile->Btn_Save_Main->get_component<engine::Button>();
    // The button's state is brought up to date by a frame, so each edit below is followed by a
    // step before the check.
    f.world.step(kFrame);
    EXPECT_FALSE(save.interactable());
    EXPECT_EQ(f.profile->loadname->text(), "Player Name");

    ASSERT_TRUE(f.name_field->edit("A"));
    f.world.step(kFrame);
    EXPECT_TRUE(save.interactable());
    f.name_field->edit("Ada");
    f.profile->setname();
    f.world.step(kFrame);
    // The empty default makes a name that was not stored fail here instead of passing as some
    // fallback text.
    EXPECT_EQ(SavedKeys::name.get(f.world.prefs(), ""), "Ada");
    EXPECT_EQ(SavedKeys::PF_Panel.get(f.world.prefs()), 10);
    EXPECT_EQ(f.profile->loadname->text(), "Ada");

    f.name_field->edit("");
    f.world.step(kFrame);
    EXPECT_FALSE(save.interactable());

    // The same fixture, and with it the same prefs, is used again, so this start sees the stored
    // name and must open panel 0 instead of panel 8.
    f.start_menu();  // the next visit of the menu
    EXPECT_FALSE(f.panel(8).active_self());
    EXPECT_TRUE(f.panel(0).active_self());
}

}  // namespace

// A new player has no flag until they choose one: not the first flag, at home, in
// the profile or marked in the chooser; the first choice shows everywhere.
TEST(Profile, ANewPlayerHasNoFlagUntilTheyChooseOne) {
    MenuFixture f;
    MianBus& m = f.start_menu();
    m.Flag_panel_tru();
    m.Select_Box_Tru_Falgs();
    f.world.step(kFrame);
    EXPECT_EQ(MenuFixture::shown(m.Img_Flag_main), "000000000000");
    EXPECT_EQ(MenuFixture::shown(m.img_Flags_Profiler), "000000000000");
    EXPECT_EQ(MenuFixture::shown(m.Flag_select_Box), "000000000000");
    // Opening the chooser and refreshing must only read: writing a default here would turn "no
    // flag yet" into flag 0 on the next visit.
    EXPECT_FALSE(SavedKeys::flag.exists(f.world.prefs()));
    // Stores 5, so the sixth digit is the one set in all three checks below.
    m.flag6();
    m.Select_Box_Tru_Falgs();
    f.world.step(kFrame);
    EXPECT_EQ(MenuFixture::shown(m.Img_Flag_main), "000001000000");
    EXPECT_EQ(MenuFixture::shown(m.img_Flags_Profiler), "000001000000");
    EXPECT_EQ(MenuFixture::shown(m.Flag_select_Box), "000001000000");
}
