// A bus level scene builds the level it opens on and what every level shares,
// not all ten: the other levels' entries of the per-level arrays are left out,
// keep the chosen level's index where the controller reads it, and say why they
// are missing when reached for.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "mode3_fixture.h"

namespace {

struct Built {
    engine::World& world;
    const kit::ObjectArray& levels;
    const kit::ObjectArray& traffic;
    const kit::ObjectArray& starts;
};

// The one level under "Levels" is the chosen one, at its index in every
// per-level array; another level's entry is left out and says so.
void expect_only_the_chosen_level(const Built& b, int chosen, const std::string& name) {
    const engine::Object* levels = b.world.find_object("Levels");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->child_count(), 1u);
    EXPECT_EQ(levels->child(0).name(), name);
    for (const kit::ObjectArray* a : {&b.levels, &b.traffic, &b.starts}) {
        SCOPED_TRACE(a->name());
        ASSERT_EQ(a->size(), 10u);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(a->left_out(static_cast<std::size_t>(i)), i != chosen);
        const int other = chosen == 0 ? 9 : 0;
        try {
            (void)(*a)[other];
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("was not built"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(&b.levels[chosen], &levels->child(0));
}

TEST(ChosenLevel, ModeOneBuildsOnlyTheChosenLevel) {
    for (const int level : {0, 6}) {
        SCOPED_TRACE(level);
        content_test::Mode1Fixture f(level);
        f.load();
        expect_only_the_chosen_level({f.world, f.g().LevelsBus, f.g().traffic, f.g().Pos_Start},
                                     level, "Level " + std::to_string(level + 1));
    }
}

// Mode 2 also keeps the buses' per-level children in their places, so that the
// arrival sign and the boarding group of the chosen level are the child of its
// number, and the introductions' entries are there only for their own level.
TEST(ChosenLevel, ModeTwoBuildsOnlyTheChosenLevelAndKeepsTheBusChildrenByNumber) {
    for (const int level : {0, 2, 7}) {
        SCOPED_TRACE(level);
        content_test::Mode2Fixture f(level);
        f.start();
        expect_only_the_chosen_level({f.world, f.g().LevelsM2, f.g().Traffic, f.g().PosStartM2},
                                     level, "Level " + std::to_string(level + 1));
        const engine::Object& bus = f.bus();
        ASSERT_EQ(bus.child(1).child_count(), 10u);
        ASSERT_EQ(bus.child(4).child_count(), 11u);  // a group a level, then the boarding camera
        const auto n = static_cast<std::size_t>(level);
        EXPECT_EQ(bus.child(1).child(n).name(), "Destination " + std::to_string(level + 1));
        EXPECT_EQ(bus.child(4).child(n).name(), "Boarding Level " + std::to_string(level + 1));
        EXPECT_GT(bus.child(4).child(n).child_count(), 0u);
        EXPECT_EQ(f.g().Cut_Scne.left_out(0), level != 0);
        EXPECT_EQ(f.g().Cut_Scne.left_out(1), level != 1);
        EXPECT_EQ(f.g().DataM2.left_out(8), level != 0);
        for (const std::size_t i : {4, 5, 6}) EXPECT_EQ(f.g().DataM2.left_out(i), level != 2) << i;
    }
}

TEST(ChosenLevel, ModeThreeBuildsOnlyTheChosenLevelAndItsInstructions) {
    const int level = 4;
    content_test::Mode3Fixture f(level);
    f.load();
    expect_only_the_chosen_level({f.world, f.g().Levels_M3, f.g().Traffic, f.g().Pos_StartM3},
                                 level, "Level 5");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.g().Inst_Panel.left_out(static_cast<std::size_t>(i)), i != level) << i;
}

}  // namespace
