// The second campaign's three level lists: which buttons the store unlocks (and
// which key families they share with the other lists), the pick-up list's log
// line and frame rate, the back actions, and each list's hand-over from a tap.

#include "game/second_campaign/level_selection.h"

#include <algorithm>

#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/level_selection_d.h"
#include "second_campaign_fixture.h"

using second_test::child;
using second_test::kBefore;
using second_test::kFrame;
using second_test::SecondCampaignFixture;

namespace {

// Stores unlock keys, builds a scene around a level list and reads its buttons back as a string
// such as 11000. build_list lays out the same five-level list for whichever component is asked
// for, and Traits names the key family each type reads, so the typed tests run one body against
// all three lists. Keys are stored before the scene starts, and the buttons are judged right
// after. The hand-over tests call LevelSelect in place of a tap and step the virtual clock up to
// and past each expected moment.
constexpr int kLockable = 4;  // levels 2..5

// The list on a holder that stays up; its grid, cover and loading panel are what a
// tap hides and shows. Names carry `prefix`, so two lists can share a scene.
template <class List>
List& build_list(engine::Scene& s, const std::string& prefix = "") {
    engine::Object& holder = s.create(prefix + "List");
    auto& list = holder.add_component<List>();
    engine::Object& grid = holder.add_child(prefix + "Levels");
    list.LevelPanel = &grid;
    grid.add_child(prefix + "Level 1").add_component<engine::Button>();
    for (int i = 0; i < kLockable; ++i) {
        engine::Object& b = grid.add_child(prefix + "Level " + std::to_string(i + 2));
        // The buttons start unusable with their lock images showing, so one found open must have
        // been opened by the list.
        b.add_component<engine::Button>().set_interactable(false);
        // Both arrays leave out Level 1, so entry i belongs to the button "Level i + 2": entry 0
        // is Level 2 and entry 3 is Level 5.
        list.UnLockbtn.emplace_back(&b);
        list.Lockbtn.emplace_back(&child(b, prefix + "Lock " + std::to_string(i + 2), true));
    }
    // The cover and the loading panel hang under roots of their own, so hiding the grid does not
    // hide them with it.
    list.cover() = &child(s.create(prefix + "Screen"), prefix + "Cover", false);
    list.LoadingPanel = &child(s.create(prefix + "Loading Root"), prefix + "Loading", false);
    return list;
}

// Usable level buttons as a player sees them: '1' usable with no lock image.
std::string usable(SecondCampaignFixture& f, const std::string& prefix = "") {
    // The leading 1 stands for Level 1, which has no lock and is not read. Each further digit
    // follows its button, while the check in the loop demands that the lock image shows exactly
    // when the button is unusable. With Levels 2 and 4 open the result is 11010.
    std::string out = "1";
    for (int level = 2; level <= kLockable + 1; ++level) {
        const std::string n = std::to_string(level);
        const bool open = f.button(prefix + "Level " + n).interactable();
        EXPECT_EQ(open, !f.object(prefix + "Lock " + n).active_self()) << "level " << n;
        out += open ? "1" : "0";
    }
    return out;
}

// The general template has no body, so a list type added to the tests without its own
// specialisation fails to compile instead of running against the wrong keys.
template <class List>
struct Traits;
template <>
struct Traits<LevelSelection> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevelMD(n); }
};
template <>
struct Traits<LevelSelection_D> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevelMD(n); }
};
template <>
struct Traits<LevelSelection_2> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevel(n); }
};

template <class List>
class SecondList : public ::testing::Test {
protected:
    // The pointer is filled by the builder while f.start runs, so it may be used only after that
    // call and while the scene lives.
    List& start(SecondCampaignFixture& f) {
        List* list = nullptr;
        f.start([&list](engine::Scene& s) { list = &build_list<List>(s); });
        return *list;
    }
};
using SecondLists = ::testing::Types<LevelSelection, LevelSelection_D, LevelSelection_2>;
TYPED_TEST_SUITE(SecondList, SecondLists);

TYPED_TEST(SecondList, OnlyAStoredOneUnlocksAndItUnlocksTheNextLevel) {
    // Only the exact value 1 unlocks: 2 and -1 are not zero either, yet open nothing. Key 2 opens
    // the fourth digit and leaves the third at 0, so an unlock does not open the levels before it.
    const struct {
        int value;
        const char* usable;
    } cases[] = {{0, "10000"}, {2, "10000"}, {-1, "10000"}, {1, "10010"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SecondCampaignFixture f;
        // Written when level number 2 is completed: entry 2, the button of level
        // number 3 ("Level 4").
        Traits<TypeParam>::key(2).set(f.world.prefs(), c.value);
        // The this-> is required: start belongs to a base class that depends on the template
        // parameter, and a bare name would not be looked up there.
        this->start(f);
        EXPECT_EQ(usable(f), c.usable);
    }
}

TYPED_TEST(SecondList, OtherFamiliesUnlockNothing) {
    SecondCampaignFixture f;
    for (int n = 0; n < kLockable; ++n) {
        for (const SavedKey<int>& key :
             {SavedKeys::UnlockLevel(n), SavedKeys::UnlockLevelM2(n), SavedKeys::UnlockLevelM3(n),
              SavedKeys::UnlockLevelMD(n)}) {
            // Comparing keys skips the list's own family, whichever that is, so the same loop
            // serves all three types.
            if (!(key == Traits<TypeParam>::key(n))) key.set(f.world.prefs(), 1);
        }
    }
    // One key of the right family shows that the list does read its keys; a leak from another
    // family would open more than Level 2.
    Traits<TypeParam>::key(0).set(f.world.prefs(), 1);
    this->start(f);
    EXPECT_EQ(usable(f), "11000");
}

TYPED_TEST(SecondList, OnlyThePickUpListLogsEachUnlockAndClearsTheFrameRate) {
    SecondCampaignFixture f;
    // A rate other than zero is set first, so a list that leaves it alone can be told from the one
    // that clears it.
    f.world.app().set_target_frame_rate(30);
    // Three of the four entries are unlocked, so a count of 3 means one log line for each opened
    // entry and none for the closed one.
    for (int n : {0, 1, 3}) Traits<TypeParam>::key(n).set(f.world.prefs(), 1);
    this->start(f);
    const bool pick_up = std::is_same_v<TypeParam, LevelSelection_2>;
    EXPECT_EQ(f.log.count("LLLLLLLLLLL"), pick_up ? 3 : 0);
    EXPECT_EQ(f.world.app().target_frame_rate(), pick_up ? 0 : 30);
}

TYPED_TEST(SecondList, OnlyThePickUpListHasABackActionOfItsOwn) {
    SecondCampaignFixture f;
    this->start(f).Back();
    // One frame lets a requested scene change take effect; for the other two lists First must
    // still be the scene after it.
    f.world.step(kFrame);
    const bool pick_up = std::is_same_v<TypeParam, LevelSelection_2>;
    EXPECT_EQ(f.scene(), pick_up ? "Modes_Selection" : "First");
}

TEST(SecondListKeys, OneKeyFamilyUnlocksTheMode1AndThePickUpListsAlike) {
    // The Mode 1 controller's completion of level n writes "UnlockLevel" + n, and
    // so will the Gameplay2 levels': either way both lists open entry n.
    SecondCampaignFixture f;
    // Key 1 is entry 1, the button "Level 3", hence the third digit in both lists.
    SavedKeys::UnlockLevel(1).set(f.world.prefs(), 1);
    f.start([](engine::Scene& s) {
        // The prefixes keep object names distinct, so a lookup by name finds the button of the
        // intended list.
        build_list<LevelSelectionBusSimu>(s, "Mode 1 ");
        build_list<LevelSelection_2>(s, "Pick-up ");
    });
    EXPECT_EQ(usable(f, "Mode 1 "), "10100");
    EXPECT_EQ(usable(f, "Pick-up "), "10100");
}

TEST(SecondListKeys, AGameplayUnlockOpensBothTheSchoolBusAndTheOffRoadList) {
    SecondCampaignFixture f;
    // These two lists read the same stored value, so any change to how this family is written or
    // cleared shows in both.
    SavedKeys::UnlockLevelMD(0).set(f.world.prefs(), 1);
    f.start([](engine::Scene& s) {
        build_list<LevelSelection>(s, "School ");
        build_list<LevelSelection_D>(s, "Off-road ");
    });
    EXPECT_EQ(usable(f, "School "), "11000");
    EXPECT_EQ(usable(f, "Off-road "), "11000");
}

TEST(SecondListHandOver, SchoolBusListCoversAsksAt1_5AndShowsItsLoadingPanelAt2) {
    SecondCampaignFixture f;
    f.world.time().set_time_scale(0.0f);  // as a frozen level might leave it
    LevelSelection* list = nullptr;
    f.start([&list](engine::Scene& s) { list = &build_list<LevelSelection>(s); });
    f.ads->showAdmobAdpativeBannerTop();
    // The banner needs time to come up; unless it is seen showing first, its absence after the tap
    // would prove nothing.
    f.world.run_for(0.5);
    ASSERT_TRUE(f.banner_showing(AdsManager::kFullAdaptiveTop));
    list->LevelSelect(3);
    EXPECT_EQ(LevelSelection::LevelNo, 3);
    EXPECT_FALSE(f.active("Levels"));
    EXPECT_TRUE(f.active("Cover"));
    EXPECT_FALSE(f.banner_showing(AdsManager::kFullAdaptiveTop));
    // The run stops kBefore short of 1.5 seconds, where nothing may have been asked yet; one more
    // frame crosses the mark.
    f.world.run_for(1.5 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    f.world.run_for(kFrame);
    EXPECT_TRUE(f.interstitial_asked());
    // The frame already spent is taken off, so this ends kBefore short of 2.0 seconds with the
    // loading panel still hidden.
    f.world.run_for(0.5 - kFrame);
    EXPECT_FALSE(f.active("Loading"));
    f.world.run_for(kFrame);
    EXPECT_FALSE(f.active("Cover"));
    EXPECT_TRUE(f.active("Loading"));
    EXPECT_TRUE(f.banner(AdsManager::kRectangleBottomLeft));
    EXPECT_TRUE(f.banner(AdsManager::kFullAdaptiveTop));
    f.world.run_for(10.0);
    EXPECT_EQ(f.scene(), "First") << "its loading panel's component opens the level";
}

TEST(SecondListHandOver, OffRoadListShowsItsLoadingPanelAtOnceAndOpensMOdeRaxoAt6_5) {
    SecondCampaignFixture f;
    // The timings below can hold only if the list lifts the frozen clock or does not depend on it.
    f.world.time().set_time_scale(0.0f);
    LevelSelection_D* list = nullptr;
    f.start([&list](engine::Scene& s) { list = &build_list<LevelSelection_D>(s); });
    list->LevelSelect(4);
    EXPECT_EQ(LevelSelection_D::LevelNo, 4);
    EXPECT_FALSE(f.active("Levels"));
    EXPECT_TRUE(f.active("Loading"));
    EXPECT_FALSE(f.active("Cover"));
    EXPECT_TRUE(f.banner(AdsManager::kRectangleBottomLeft));
    f.world.run_for(1.5 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    f.world.run_for(kFrame);
    EXPECT_TRUE(f.interstitial_asked());
    // The sum is again kBefore short of the mark, now 6.5 seconds, and the next frame must bring
    // the new scene.
    f.world.run_for(5.0 - kFrame);
    EXPECT_EQ(f.scene(), "First");
    f.world.run_for(kFrame);
    EXPECT_EQ(f.scene(), "MOde_Raxo");
}

TEST(SecondListHandOver, PickUpListShowsItsLoadingPanelAtOnceAsksAt1AndEndsAt4) {
    SecondCampaignFixture f;
    LevelSelection_2* list = nullptr;
    f.start([&list](engine::Scene& s) { list = &build_list<LevelSelection_2>(s); });
    list->LevelSelect(6);
    EXPECT_EQ(LevelSelection_2::LevelNo, 6);
    EXPECT_TRUE(f.active("Loading"));
    EXPECT_FALSE(f.active("Levels"));
    // The whole hand-over is one sequence, so the count falling to zero is what marks its end.
    EXPECT_EQ(list->running_sequences(), 1u);
    f.world.run_for(1.0 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    f.world.run_for(kFrame);
    EXPECT_TRUE(f.interstitial_asked());
    // Together with the steps above this runs one frame less kBefore past 4.0 seconds, by when the
    // sequence must be over.
    f.world.run_for(3.0);
    EXPECT_EQ(list->running_sequences(), 0u);
    f.world.run_for(10.0);
    EXPECT_EQ(f.scene(), "First") << "the list loads no scene itself";
}

}  // namespace
