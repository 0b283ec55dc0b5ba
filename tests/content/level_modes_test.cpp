// What every level mode does alike, once over the five modes' rows: the shared
// level controller gives each its leaving and its guards, and a mode that broke
// them would show here whatever its own tests check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay_fixture.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "mode3_fixture.h"
#include "terrain_fixture.h"

namespace content_test {
namespace {

constexpr double kMargin = 2 * kFrame;

// How one mode's Next behaves: how long after a completion the result panel
// takes (its Next is pressed then), and the wait from the press to the load on
// the last level and on another.
struct NextRow {
    const LevelMode& mode;
    bool completes;  // Mode 3 is left by Next on its HUD, without a result
    double result_seconds;
    double to_load_last;
    double to_load_other;
};

// Presses Next twice (a double tap), then checks the scene stays until `to_load`
// and then is `scene`, loaded once, with the level list's number at `level_after`.
template <class Fixture, class Next>
void press_next(Fixture& f, const NextRow& row, Next next, double to_load, const char* scene,
                int level_after) {
    if (row.completes) f.g().level_completed();
    f.world.run_for(row.result_seconds);
    const std::size_t loads = f.world.scenes().switch_count();
    (f.g().*next)();
    (f.g().*next)();
    if (to_load > kMargin) {
        f.world.run_for(to_load - kMargin);
        EXPECT_EQ(f.world.scenes().active_name(), row.mode.scene);
        EXPECT_EQ(f.world.scenes().switch_count(), loads);
        f.world.run_for(2 * kMargin);
    }
    f.world.step(kFrame);
    EXPECT_EQ(f.world.scenes().active_name(), scene);
    EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
    EXPECT_EQ(f.level_no(), level_after);
}

template <class Fixture, class Next>
void next_on_last_and_other_level(const NextRow& row, Next next) {
    const int last = row.mode.levels - 1;
    {
        SCOPED_TRACE("the last level");
        Fixture f(last);
        f.load();
        press_next(f, row, next, row.to_load_last, row.mode.home, last);
    }
    {
        SCOPED_TRACE("level 3");
        Fixture f(3);
        f.load();
        press_next(f, row, next, row.to_load_other, row.mode.scene, 4);
        ASSERT_TRUE(f.controller());
        EXPECT_EQ(f.g().level(), 4) << "the reloaded level shows the next number";
    }
}

// Mode 2 counts its times from its first frame.
struct Mode2Started : Mode2Fixture {
    using Mode2Fixture::Mode2Fixture;
    void load() { start(); }
};

TEST(LevelModes, NextGoesHomeFromTheLastLevelElseReloadsWithTheNextNumberOnceForADoubleTap) {
    const std::vector<std::pair<NextRow, std::function<void(const NextRow&)>>> rows{
        {{kMode1, true, 0.0, 7.0, 7.0},
         [](const NextRow& r) {
             next_on_last_and_other_level<Mode1Fixture>(r, &GamePlayeBusss::Next);
         }},
        {{kMode2, true, 0.0, 7.0, 8.0},
         [](const NextRow& r) {
             next_on_last_and_other_level<Mode2Started>(r, &GamePlayeBusssMOde2::Next);
         }},
        {{kMode3, false, 0.0, 4.5, 4.5},
         [](const NextRow& r) {
             next_on_last_and_other_level<Mode3Fixture>(r, &GamePlay_M3::Next);
         }},
        {{kSchoolBus, true, 5.0, 4.5, 4.5},
         [](const NextRow& r) {
             next_on_last_and_other_level<GameplayFixture>(r, &Gameplay::Next);
         }},
        {{kPickUp, true, 5.5, 0.0, 0.0},
         [](const NextRow& r) {
             next_on_last_and_other_level<TerrainFixture>(r, &Gameplay2::Next);
         }},
    };
    for (const auto& [row, run] : rows) {
        SCOPED_TRACE(row.mode.name);
        run(row);
    }
}

}  // namespace
}  // namespace content_test
