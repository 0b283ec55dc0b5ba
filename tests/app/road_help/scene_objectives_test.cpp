// The road help names what the second campaign's levels ask of the player: the
// pick-up levels' stops in the order they are driven, and the school-bus stops
// that are crossings for what they are.

#include "app/road_help/scene_objectives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_paths.h"

namespace {

using road_help::ObjectiveKind;

content::ModeLayout layout(const char* file) {
    std::string error;
    auto l = content::load_mode_layout(content::default_content_paths().level_file(file), error);
    EXPECT_TRUE(l) << error;
    return l ? *l : content::ModeLayout{};
}

TEST(SceneObjectives, PickUpLevelsLeadToEveryStopOnAndOffInRouteOrder) {
    const content::ModeLayout valley = layout("gameplay2.json");
    struct Case {
        std::size_t level;
        std::vector<ObjectiveKind> kinds;
    };
    const Case cases[] = {
        {0, {ObjectiveKind::Stop}},     // "1level": the passengers get on, and it ends
        {1, {ObjectiveKind::DropOff}},  // "2level": they get off
        {2, {ObjectiveKind::Stop, ObjectiveKind::DropOff}},
        {8,
         {ObjectiveKind::Stop, ObjectiveKind::Stop, ObjectiveKind::DropOff,
          ObjectiveKind::DropOff}},
    };
    for (const Case& c : cases) {
        const auto own = road_help::scene_objectives("SampleScene terrain", valley, c.level);
        ASSERT_EQ(own.stops.size(), c.kinds.size()) << "level " << c.level + 1;
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(own.stops[i].kind, c.kinds[i]) << "level " << c.level + 1 << " stop " << i;
        // The tracker meets them along the route in the order they are driven.
        const road_help::ObjectiveTracker t(valley.levels[c.level], valley.road_width, own.stops);
        for (std::size_t i = 1; i < t.objectives().size(); ++i)
            EXPECT_GT(t.objectives()[i].along, t.objectives()[i - 1].along);
    }
}

TEST(SceneObjectives, TheSchoolBusCrossingsAreNoBusStops) {
    const content::ModeLayout school = layout("gameplay.json");
    const char* labels[] = {"Bus stop", "Lions crossing", "Bus stop", "Bus stop",
                            "Children crossing"};
    for (std::size_t level = 0; level < 5; ++level) {
        const auto own = road_help::scene_objectives("MOde_Raxo", school, level);
        EXPECT_TRUE(own.stops.empty());
        const road_help::ObjectiveTracker t(school.levels[level], school.road_width, own.stops,
                                            own.stop_label);
        const auto stop = std::find_if(t.objectives().begin(), t.objectives().end(),
                                       [](const auto& o) { return o.kind == ObjectiveKind::Stop; });
        ASSERT_NE(stop, t.objectives().end()) << "level " << level + 1;
        EXPECT_EQ(road_help::objective_title(*stop), labels[level]) << "level " << level + 1;
    }
    EXPECT_TRUE(road_help::scene_objectives("GamePlayBus", school, 1).stop_label.empty())
        << "another scene's levels keep their own objectives";
}

}  // namespace
