// A fail zone keeps clear of the road: past the pavement and a margin, whichever
// way it is turned, and a level file with one nearer is refused by name.

#include "content/fail_zones.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using content::Volume;

// A road up +z, 10 m wide: its edges are at x = -5 and x = 5.
const std::vector<engine::Vec3> kRoad{{0, 0, 0}, {0, 0, 100}};
constexpr float kWidth = 10;

Volume zone(float x, float z, float yaw, float across, float length) {
    return {{{x, 1.5f, z}, yaw}, {across, 3, length}};
}

TEST(FailZones, TheGapIsFromTheZonesNearestCornerToTheRoadsEdge) {
    struct Case {
        const char* what;
        Volume zone;
        float gap;
    };
    const Case cases[] = {
        {"beside the road, 6 m past its edge", zone(15, 50, 0, 8, 40), 6},
        {"on the other side", zone(-15, 50, 0, 8, 40), 6},
        {"on the pavement", zone(11, 50, 0, 8, 40), 2},
        // Turned 90 degrees its length runs away from the road: 20 m long, from 10 m out.
        {"turned across, its end towards the road", zone(20, 50, 90, 8, 20), 5},
        // Turned 30 degrees, the near end's corner swings towards the road.
        {"turned a little", zone(15, 50, 30, 8, 20), 15 - 5 - (4 * 0.866f + 10 * 0.5f)},
        {"beyond the road's end", zone(0, 110, 0, 8, 4), 8 - 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(content::gap_to_road_edge(c.zone, kRoad, kWidth), c.gap, 0.01f) << c.what;
    EXPECT_LE(content::gap_to_road_edge(zone(0, 50, 0, 8, 20), kRoad, kWidth), 0)
        << "a zone across the road";
}

TEST(FailZones, ALevelFileWithAZoneOnThePavementIsRefusedByItsName) {
    const nlohmann::json fair = {{"pos", {15, 1.5, 50}}, {"yaw", 0}, {"size", {8, 3, 40}}};
    const nlohmann::json near = {{"pos", {11, 1.5, 50}}, {"yaw", 0}, {"size", {8, 3, 40}}};
    EXPECT_EQ(content::fail_zones(nlohmann::json::array({fair, fair}), "fail_zones", kRoad, kWidth)
                  .size(),
              2u);
    try {
        content::fail_zones(nlohmann::json::array({fair, near}), "levels[0].section.fail_zones",
                            kRoad, kWidth);
        FAIL() << "a zone 2 m from the road's edge was taken";
    } catch (const content::fields::BadField& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("levels[0].section.fail_zones[1]"), std::string::npos) << what;
        EXPECT_NE(what.find("within 2.0 m of the road's edge"), std::string::npos) << what;
    }
}

}  // namespace
