// The chaos player's hands on the road: toward a point a little ahead on the
// route, Left or Right by which side it lies, Up below the cruise speed and Down
// well above it, slower into a tight turn.

#include "app/autoplay/key_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string name(const char* key) {
    return key ? key : "none";
}

TEST(KeyDriver, SteersTowardTheRoadAheadAndHoldsTheCruiseSpeed) {
    // A road north along +z from the origin, then east.
    const std::vector<engine::Vec3> road{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
    const struct {
        const char* what;
        engine::Vec3 at;
        engine::Vec3 heading;
        float speed;
        const char* steer;
        const char* throttle;
    } cases[] = {
        {"on the road, heading along it, slow", {0, 0, 10}, {0, 0, 1}, 2, nullptr, "Up"},
        {"on the road at cruise speed",
         {0, 0, 10},
         {0, 0, 1},
         autoplay::KeyDriver::kCruise + 1,
         nullptr,
         nullptr},
        {"far too fast", {0, 0, 10}, {0, 0, 1}, autoplay::KeyDriver::kCruise + 5, nullptr, "Down"},
        {"left of the road", {-6, 0, 10}, {0, 0, 1}, 2, "Right", "Up"},
        {"right of the road, into a tight turn", {6, 0, 10}, {0, 0, 1}, 5, "Left", nullptr},
        {"heading east before the turn", {0, 0, 40}, {1, 0, 0}, 2, "Left", "Up"},
        {"at the corner, the road turns right", {0, 0, 98}, {0, 0, 1}, 6, "Right", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const autoplay::DrivingKeys k = autoplay::KeyDriver::follow(road, c.at, c.heading, c.speed);
        EXPECT_EQ(name(k.steer), name(c.steer));
        EXPECT_EQ(name(k.throttle), name(c.throttle));
    }
}

}  // namespace
