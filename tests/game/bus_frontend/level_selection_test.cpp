// The three bus level lists: which buttons the store unlocks, and the hand-over
// from a tap to the level scene (through the cover in Modes 1 and 2, through the
// loading panel and a scene load by name in Mode 3).

#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_frontend/level_selection_bus_simu_m3.h"

#include "engine/ui/text.h"
#include "frontend_fixture.h"
#include "game/services/level_records.h"

using frontend_test::child;
using frontend_test::FrontendFixture;
using frontend_test::kBefore;
using frontend_test::kFrame;

namespace {

constexpr int kLockable = 4;  // levels 2..5

// The list's holder stays active; its level grid, the cover and the loading
// panel are what a tap hides and shows.
template <class List>
List& build_list(engine::Scene& s) {
    engine::Object& holder = s.create("List");
    auto& list = holder.add_component<List>();
    engine::Object& grid = holder.add_child("Levels");
    list.LevelPanel = &grid;
    grid.add_child("Level 1").add_component<engine::Button>();
    for (int n = 0; n <= kLockable; ++n) {
        engine::Object& mark = grid.add_child("Finished " + std::to_string(n + 1));
        list.finished_marks.push_back(
            {&mark, &mark.add_child("Best").add_component<engine::Text>()});
        mark.set_active(false);
    }
    for (int i = 0; i < kLockable; ++i) {
        engine::Object& b = grid.add_child("Level " + std::to_string(i + 2));
        b.add_component<engine::Button>().set_interactable(false);
        list.UnLockbtn.emplace_back(&b);
        list.Lockbtn.emplace_back(&child(b, "Lock " + std::to_string(i + 2), true));
    }
    list.cover() = &child(s.create("Screen"), "Cover", false);
    list.LoadingPanel = &child(s.create("Loading Root"), "Loading", false);
    return list;
}

template <class List>
struct ListTraits;
template <>
struct ListTraits<LevelSelectionBusSimu> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevel(n); }
    static constexpr const char* story = "Mode 1";
};
template <>
struct ListTraits<LevelSelectionBSM2> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevelM2(n); }
    static constexpr const char* story = "Mode 2";
};
template <>
struct ListTraits<LevelSelectionBusSimu_M3> {
    static SavedKey<int> key(int n) { return SavedKeys::UnlockLevelM3(n); }
    static constexpr const char* story = "Mode 3";
};

template <class List>
class LevelList : public ::testing::Test {
protected:
    List& start(FrontendFixture& f) {
        List* list = nullptr;
        f.start([&list](engine::Scene& s) { list = &build_list<List>(s); });
        return *list;
    }
    // Usable level buttons, as a player sees them: 1 = usable and no lock image.
    static std::string usable(FrontendFixture& f) {
        std::string out = "1";
        for (int level = 2; level <= kLockable + 1; ++level) {
            const std::string n = std::to_string(level);
            const bool open = f.button("Level " + n).interactable();
            EXPECT_EQ(open, !f.object("Lock " + n).active_self()) << "level " << n;
            out += open ? "1" : "0";
        }
        return out;
    }
};

using AllLists =
    ::testing::Types<LevelSelectionBusSimu, LevelSelectionBSM2, LevelSelectionBusSimu_M3>;
TYPED_TEST_SUITE(LevelList, AllLists);

TYPED_TEST(LevelList, FreshInstallLeavesOnlyTheFirstLevelUsable) {
    FrontendFixture f;
    this->start(f);
    EXPECT_EQ(this->usable(f), "10000");
}

TYPED_TEST(LevelList, OnlyAStoredOneUnlocksAndItUnlocksTheNextLevel) {
    const struct {
        int value;
        const char* usable;
    } cases[] = {{0, "10000"}, {2, "10000"}, {5, "10000"}, {-1, "10000"}, {1, "10001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FrontendFixture f;
        // Key 3 is written when level number 3 is completed; it unlocks entry 3,
        // the button of level number 4 (named "Level 5", names count from 1).
        ListTraits<TypeParam>::key(3).set(f.world.prefs(), c.value);
        this->start(f);
        EXPECT_EQ(this->usable(f), c.usable);
    }
}

TYPED_TEST(LevelList, OtherModesKeysUnlockNothing) {
    FrontendFixture f;
    for (int n = 0; n < kLockable; ++n) {
        for (const SavedKey<int>& key :
             {SavedKeys::UnlockLevel(n), SavedKeys::UnlockLevelM2(n), SavedKeys::UnlockLevelM3(n),
              SavedKeys::UnlockLevelMD(n)}) {
            if (!(key == ListTraits<TypeParam>::key(n))) key.set(f.world.prefs(), 1);
        }
    }
    ListTraits<TypeParam>::key(1).set(f.world.prefs(), 1);
    this->start(f);
    EXPECT_EQ(this->usable(f), "10100");
}

// The player's records mark the levels of this list they finished, with the best
// time; another mode's record of the same level number marks nothing here.
TYPED_TEST(LevelList, FinishedLevelsShowTheirMarkWithTheBestTime) {
    FrontendFixture f;
    LevelRecords& records = LevelRecords::of(f.world);
    records.finished(std::string(ListTraits<TypeParam>::story) + " level 2", 83.0f);
    for (const char* other : {"Mode 1", "Mode 2", "Mode 3", "Pick-up"}) {
        if (std::string(other) != ListTraits<TypeParam>::story)
            records.finished(std::string(other) + " level 4", 50.0f);
    }
    this->start(f);
    std::string marked;
    for (int n = 1; n <= kLockable + 1; ++n)
        marked += f.object("Finished " + std::to_string(n)).active_self() ? "1" : "0";
    EXPECT_EQ(marked, "01000");
    EXPECT_EQ(f.object("Finished 2").child(0).template get_component<engine::Text>()->text(),
              "Best 1:23");
}

TYPED_TEST(LevelList, BackOpensTheModeSelection) {
    FrontendFixture f;
    this->start(f).Back();
    f.world.step(kFrame);
    EXPECT_EQ(f.scene(), "ModeSelectionBus");
}

// The menu leaves the top banner on screen when it opens a list.
void with_top_banner_shown(FrontendFixture& f) {
    f.ads->showAdmobAdpativeBannerTop();
    f.world.run_for(0.5);
    ASSERT_TRUE(f.top_banner_shown());
}

// Modes 1 and 2 hand over through the cover: the top banner off at the tap, the
// interstitial 1.5 s later, the loading panel with the banner back 0.5 s after
// that; the list loads no scene itself.
template <class List>
class CoverList : public LevelList<List> {};
using CoverLists = ::testing::Types<LevelSelectionBusSimu, LevelSelectionBSM2>;
TYPED_TEST_SUITE(CoverList, CoverLists);

TYPED_TEST(CoverList,
           TapCoversThenAsksForAnAdAt1_5AndShowsTheLoadingPanelAt2EvenAfterAFrozenScene) {
    FrontendFixture f;
    with_top_banner_shown(f);
    f.world.time().set_time_scale(0.0f);  // as a completed Mode 1 level leaves it
    TypeParam& list = this->start(f);
    TypeParam::LevelNo = 0;
    list.LevelSelect(4);

    EXPECT_EQ(TypeParam::LevelNo, 4);
    EXPECT_FALSE(f.active("Levels"));
    EXPECT_TRUE(f.active("Cover"));
    EXPECT_FALSE(f.active("Loading"));
    EXPECT_FALSE(f.top_banner_shown());
    f.world.run_for(1.5 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    f.world.run_for(kFrame);
    EXPECT_TRUE(f.interstitial_asked());
    f.world.run_for(0.5 - kFrame);
    EXPECT_TRUE(f.active("Cover"));
    EXPECT_FALSE(f.active("Loading"));
    EXPECT_FALSE(f.top_banner_shown());
    f.world.run_for(kFrame);
    EXPECT_FALSE(f.active("Cover"));
    EXPECT_TRUE(f.active("Loading"));
    EXPECT_TRUE(f.ads->banner(AdsManager::kRectangleBottomLeft).view);
    EXPECT_TRUE(f.top_banner_shown());
    f.world.run_for(10.0);
    EXPECT_EQ(f.scene(), "First");
}

// Mode 3 keeps the top banner on screen all the way to its scene.
TEST(Mode3LevelList, TapShowsTheLoadingPanelAtOnceAndOpensMOde3At6_5EvenAfterAFrozenScene) {
    FrontendFixture f;
    with_top_banner_shown(f);
    f.world.time().set_time_scale(0.0f);
    LevelSelectionBusSimu_M3* list = nullptr;
    f.start([&list](engine::Scene& s) { list = &build_list<LevelSelectionBusSimu_M3>(s); });
    list->LevelSelect(2);

    EXPECT_EQ(LevelSelectionBusSimu_M3::LevelNo, 2);
    EXPECT_FALSE(f.active("Levels"));
    EXPECT_TRUE(f.active("Loading"));
    EXPECT_FALSE(f.active("Cover"));
    EXPECT_TRUE(f.top_banner_shown());
    f.world.run_for(1.5 - kBefore);
    EXPECT_FALSE(f.interstitial_asked());
    EXPECT_TRUE(f.top_banner_shown());
    f.world.run_for(kFrame);
    EXPECT_TRUE(f.interstitial_asked());
    f.world.run_for(5.0 - kFrame);
    EXPECT_EQ(f.scene(), "First");
    EXPECT_TRUE(f.top_banner_shown());
    f.world.run_for(kFrame);
    EXPECT_EQ(f.scene(), "MOde3");
}

}  // namespace
