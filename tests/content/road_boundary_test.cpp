// The countryside levels' off-road rule, through the real scenes: the boundary
// runs kFailZoneClearance past the road's edge on both sides of the whole road,
// bends included, and across its ends. A bus whose side stays inside it never
// touches a fail zone; a bus whose side is past it always does, wherever along
// the road that is.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/city/road_line.h"
#include "content/content_paths.h"
#include "content/fail_zones.h"
#include "content/level_data.h"
#include "engine/physics/collider.h"
#include "game/common/bus_triggers.h"
#include "level_fixture.h"

namespace {

using content_test::LevelFixture;
using content_test::LevelMode;
using engine::Vec3;

// What the bus touched since the last look, by tag.
class Touches : public engine::Component {
public:
    std::string tag;
    int count = 0;
    void on_trigger_enter(engine::Collider& other) override {
        if (other.compare_tag(tag)) ++count;
    }
};

struct Campaign {
    LevelMode mode;
    const char* level_file;
    const char* fail_tag;
};

const Campaign kCampaigns[] = {
    {content_test::kSchoolBus, "gameplay.json", "fail"},
    {content_test::kPickUp, "gameplay2.json", "failed"},
};

// Half the bus's width and a little: how far its side reaches from its centre.
constexpr float kBusSide = 1.3f;
// On the outside of a bend an 11 m bus's ends swing out past its side's line.
constexpr float kBendSwing = 1.5f;
constexpr float kStep = 5.0f;

struct Spot {
    Vec3 at;
    float yaw;
    std::string where;
};

// Spots every kStep metres along the road, `out` metres from its centre line on
// both sides, facing along it; and `out` metres past both its ends.
std::vector<Spot> spots_beside(const content::RoadLine& road, float out) {
    std::vector<Spot> spots;
    for (float s = 0; s <= road.length(); s += kStep) {
        const content::RoadLine::Spot p = road.at(s);
        for (const float side : {1.0f, -1.0f}) {
            spots.push_back({p.point + content::RoadLine::right_of(p.heading) * (side * out),
                             content::RoadLine::yaw_of(p.heading),
                             std::to_string(static_cast<int>(s)) + " m along, " +
                                 (side > 0 ? "right" : "left")});
        }
    }
    const auto& pts = road.points();
    for (const auto& [end, before, name] :
         {std::tuple{pts.front(), pts[1], "behind the start"},
          std::tuple{pts.back(), pts[pts.size() - 2], "past the end"}}) {
        Vec3 away = end - before;
        away = away * (1.0f / away.length());
        // Across, its side toward the end's boundary.
        spots.push_back({end + away * out, content::RoadLine::yaw_of(away) + 90, name});
    }
    return spots;
}

class RoadBoundary : public ::testing::TestWithParam<Campaign> {};

TEST_P(RoadBoundary, ABusInsideNeverFailsAndOnePastItAlwaysDoesAlongTheWholeRoad) {
    const Campaign& c = GetParam();
    std::string error;
    const auto layout =
        content::load_mode_layout(content::default_content_paths().level_file(c.level_file), error);
    ASSERT_TRUE(layout) << error;
    const float half = layout->road_width / 2;
    for (int level = 0; level < c.mode.levels; ++level) {
        LevelFixture<> f(c.mode, level);
        f.open_scene();
        f.world.step(0);
        // Only the contacts are wanted here, not the level's answer to them.
        f.bus().get_component<kit::BusTriggerHandler>()->set_enabled(false);
        f.bus().set_active(true);
        auto& touches = f.bus().add_component<Touches>();
        touches.tag = c.fail_tag;
        const content::RoadLine road(layout->levels[static_cast<std::size_t>(level)].road);
        const auto touched_at = [&](const Spot& s) {
            // From the road's centre, so that every spot is a new contact.
            f.bus().transform().set_position(road.nearest(s.at).point + Vec3{0, 0.6f, 0});
            f.world.run_for(0.05);
            touches.count = 0;
            f.bus().transform().set_position(s.at + Vec3{0, 0.6f, 0});
            f.bus().transform().set_rotation(engine::Quat::euler(0, s.yaw, 0));
            f.body().set_velocity({});
            f.world.run_for(0.05);
            return touches.count > 0;
        };
        const float boundary = half + content::kFailZoneClearance;
        for (const Spot& s : spots_beside(road, boundary - kBusSide - kBendSwing))
            EXPECT_FALSE(touched_at(s)) << c.mode.scene << " level " << level + 1 << ", " << s.where
                                        << ": failed inside the boundary";
        for (const Spot& s : spots_beside(road, boundary + kBusSide + 0.5f))
            EXPECT_TRUE(touched_at(s)) << c.mode.scene << " level " << level + 1 << ", " << s.where
                                       << ": past the boundary and no fail";
    }
}

std::string CampaignName(const ::testing::TestParamInfo<Campaign>& param) {
    return param.param.mode.levels == 5 ? "SchoolBus" : "PickUp";
}

INSTANTIATE_TEST_SUITE_P(Campaigns, RoadBoundary, ::testing::ValuesIn(kCampaigns), CampaignName);

}  // namespace
