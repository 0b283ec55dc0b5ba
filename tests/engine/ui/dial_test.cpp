/*
 * Checks a dial's value, its conversion to degrees and its grab state. The fixture builds one dial
 * and records each value its listeners hear.
 */
#include "engine/ui/dial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/fixture.h"

using engine::Dial;
using engine::Scene;
using engine_test::SceneFixture;

namespace {

struct DialFixture : SceneFixture {
    Dial* dial = nullptr;
    std::vector<float> heard;
    DialFixture() {
        load([&](Scene& s) { dial = &s.create("Wheel").add_component<Dial>(); });
        dial->on_value_changed.add_listener([this](float v) { heard.push_back(v); });
    }
};

}  // namespace

// By step: 0.5 is heard, its repeat is not, 3 becomes 1, the next 1 is silent, -2 becomes -1, NaN
// is not reported, and 0 is heard.
TEST(Dial, ValueStaysWithinAFullTurnEachWayAndListenersHearOnlyChanges) {
    DialFixture f;
    for (const float v : {0.5f, 0.5f, 3.0f, 1.0f, -2.0f, NAN, 0.0f}) f.dial->set_value(v);
    EXPECT_EQ(f.heard, (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    f.dial->set_max_turn(90);
    // Half of a 90 degree maximum, turned the negative way, gives -45.
    f.dial->set_value(-0.5f);
    EXPECT_FLOAT_EQ(f.dial->turn_degrees(), -45.0f);
}

// A dial the player cannot use takes no grab; letting go always ends one, also
// of a dial hidden under the finger.
TEST(Dial, GrabFollowsTheButtonRuleAndLettingGoAlwaysEndsIt) {
    DialFixture f;
    f.dial->set_interactable(false);
    EXPECT_FALSE(f.dial->grab());
    f.dial->set_interactable(true);
    EXPECT_TRUE(f.dial->grab());
    f.dial->object().set_active(false);
    EXPECT_TRUE(f.dial->held());
    f.dial->let_go();
    EXPECT_FALSE(f.dial->held());
    EXPECT_FALSE(f.dial->grab()) << "an inactive dial";
}
