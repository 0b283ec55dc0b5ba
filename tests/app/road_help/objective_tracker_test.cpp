// The road help's objective logic on small made-up levels: the order of the
// objectives, when one is behind the bus, the way back to the road, and the
// distance along the route.

#include "app/road_help/objective_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using road_help::Guidance;
using road_help::Heading;
using road_help::ObjectiveKind;
using road_help::ObjectiveTracker;

content::Volume volume(float x, float z, float depth) {
    content::Volume v;
    v.pose.position = {x, 1.5f, z};
    v.size = {12, 3, depth};
    return v;
}

// A straight road north from the origin, 12 m wide, the bus's lane 2.5 m right of
// its centre; the objectives are listed out of route order on purpose.
content::LevelLayout straight_level() {
    content::LevelLayout l;
    l.start.position = {2.5f, 0.6f, 0};
    l.road = {{0, 0, 0}, {0, 0, 200}};
    l.route = {{2.5f, 0, 0}, {2.5f, 0, 200}};
    l.has_stop = true;
    l.stop = volume(2.5f, 50, 4);
    l.toll_plazas = {volume(2.5f, 120, 2)};
    l.checkpoints = {volume(2.5f, 90, 2)};
    l.finish = volume(2.5f, 180, 4);
    return l;
}

const Heading kNorth{{0, 0, 1}, {1, 0, 0}};
constexpr float kDegree = 3.14159265f / 180;

struct Step {
    const char* what;
    float x, z;
    bool aboard;  // the passengers board before this update
    std::optional<ObjectiveKind> next;
    bool off_road;
    float distance;
    float bearing_degrees;
};

TEST(ObjectiveTracker, LeadsThroughTheObjectivesInRouteOrderAndBackToTheRoad) {
    ObjectiveTracker t(straight_level(), 12);
    const Step steps[] = {
        {"at the start: the stop, 50 m along the lane", 2.5f, 0, false, ObjectiveKind::Stop, false,
         50, 0},
        {"held in the stop, 1 m past its middle, while boarding: still the stop, here", 2.5f, 51,
         false, ObjectiveKind::Stop, false, 0, 0},
        {"aboard: the checkpoint (before the toll plaza on the route)", 2.5f, 51, true,
         ObjectiveKind::Checkpoint, false, 39, 0},
        {"past the checkpoint's far side: the toll plaza", 2.5f, 92, false,
         ObjectiveKind::TollPlaza, false, 28, 0},
        {"16 m off the centre line: back to the road, 10 m to its edge, on the left", 16, 100,
         false, ObjectiveKind::TollPlaza, true, 10, -90},
        {"1.5 m beyond the edge: still off (no flicker on the kerb)", 7.5f, 100, false,
         ObjectiveKind::TollPlaza, true, 1.5f, -90},
        {"0.5 m beyond the edge: back on, the toll plaza again", 6.5f, 100, false,
         ObjectiveKind::TollPlaza, false, 20, -11.31f},
        {"past the finish: nothing left", 2.5f, 185, false, std::nullopt, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.aboard) t.passengers_aboard();
        const Guidance g = t.update({s.x, 0.6f, s.z}, kNorth);
        ASSERT_EQ(g.next.has_value(), s.next.has_value());
        if (s.next) {
            EXPECT_EQ(t.objectives()[*g.next].kind, *s.next);
        }
        EXPECT_EQ(g.off_road, s.off_road);
        EXPECT_EQ(g.has_target, s.next.has_value() || s.off_road);
        if (!g.has_target) continue;
        EXPECT_NEAR(g.distance, s.distance, 0.05f);
        EXPECT_NEAR(g.bearing, s.bearing_degrees * kDegree, 0.5f * kDegree);
    }
}

TEST(ObjectiveTracker, AStopDrivenPastCountsAsBehindAndTheFinishIsAlwaysLast) {
    content::LevelLayout l = straight_level();
    l.finish = volume(2.5f, 70, 4);  // nearer on the route than the toll plaza: still last
    ObjectiveTracker t(l, 12);
    ASSERT_EQ(t.objectives().back().kind, ObjectiveKind::Finish);
    const Guidance g = t.update({2.5f, 0.6f, 60}, kNorth);
    ASSERT_TRUE(g.next);
    EXPECT_EQ(t.objectives()[*g.next].kind, ObjectiveKind::Checkpoint);
    EXPECT_TRUE(t.objectives()[0].done);
    // Reversing back over the stop does not bring it back.
    EXPECT_EQ(t.objectives()[*t.update({2.5f, 0.6f, 40}, kNorth).next].kind,
              ObjectiveKind::Checkpoint);
}

// Round a corner the distance is the one along the road, and the arrow leads
// along the road rather than at the finish through the houses.
TEST(ObjectiveTracker, RoundACornerTheDistanceIsAlongTheRoadAndTheArrowFollowsIt) {
    content::LevelLayout l;
    l.road = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
    l.route = l.road;
    l.finish = volume(90, 100, 4);
    ObjectiveTracker t(l, 12);
    const Guidance far = t.update({0, 0.6f, 0}, kNorth);
    EXPECT_NEAR(far.distance, 190, 0.05f);
    EXPECT_NEAR(far.bearing, 0, 0.5f * kDegree);
    // Near the corner the lead point is round it, to the right.
    const Guidance corner = t.update({0, 0.6f, 90}, kNorth);
    EXPECT_NEAR(corner.distance, 100, 0.05f);
    EXPECT_NEAR(corner.target.x, 20, 0.05f);
    EXPECT_GT(corner.bearing, 60 * kDegree);
}

TEST(RouteLine, WhereTheLineDoublesBackTheStretchNearerTheLastPlaceWins) {
    const road_help::RouteLine u({{0, 0, 0}, {0, 0, 100}, {10, 0, 100}, {10, 0, 0}});
    EXPECT_NEAR(u.length(), 210, 1e-3f);
    EXPECT_NEAR(u.nearest({5, 0, 50}, 40).along, 50, 1e-3f);
    EXPECT_NEAR(u.nearest({5, 0, 50}, 170).along, 160, 1e-3f);
    EXPECT_NEAR(u.nearest({5, 0, 50}, 170).distance, 5, 1e-3f);
    // Just past a corner point, the place moves on with the bus, not held at the corner.
    const road_help::RouteLine bend({{0, 0, 0}, {0, 0, 70}, {1, 0, 130}});
    EXPECT_NEAR(bend.nearest({0, 0, 73}, 70).along, 73, 0.1f);
    EXPECT_NEAR(bend.nearest({0, 0, 73}, 70).distance, 0, 0.1f);
    const engine::Vec3 p = u.at(105);
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.z, 100, 1e-3f);
}

}  // namespace
