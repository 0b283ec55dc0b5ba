/*
 * Presses indicator buttons on a dashboard wired to a vehicle and checks that the dashboard, the
 * vehicle and the keys recorded by a button hook agree. The fixture builds both components in one
 * scene and lets the hook write to a map, so a test can compare everything recorded so far.
 * Presses take effect without stepping the world; only the lamp test runs the clock, to sample the
 * blinking.
 */
#include "vehicle/dashboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vehicle/vehicle_controller.h"
#include "vehicle_fixture.h"

using engine::Ref;
using engine::Scene;
using vehicle::Dashboard;
using vehicle::Indicator;
using vehicle::IndicatorButton;

namespace {

struct DashboardFixture : engine_test::SceneFixture {
    DashboardFixture() {
        load([&](Scene& s) {
            auto& bus = s.create("bus").add_component<vehicle::VehicleController>();
            dashboard = &s.create("dashboard").add_component<Dashboard>();
            dashboard->set_vehicle(&bus);
        });
        // What the traffic-rule level records: 3 when a button switched its own
        // indicator on, 4 when it switched it off; hazard records nothing.
        dashboard->set_button_hook([this](IndicatorButton b, Indicator now) {
            if (b == IndicatorButton::Left) keys["Left_Indicator"] = now == Indicator::Left ? 3 : 4;
            if (b == IndicatorButton::Right)
                keys["Right_Indicator"] = now == Indicator::Right ? 3 : 4;
        });
    }
    void press(const std::vector<IndicatorButton>& buttons) {
        for (const IndicatorButton b : buttons) dashboard->press(b);
    }
    Ref<Dashboard> dashboard;
    std::map<std::string, int> keys;
};

constexpr auto L = IndicatorButton::Left;
constexpr auto R = IndicatorButton::Right;
constexpr auto H = IndicatorButton::Hazard;

}  // namespace

TEST(Dashboard, EachButtonTogglesItsOwnIndicatorAndTheHookRecordsIt) {
    struct Case {
        std::vector<IndicatorButton> presses;
        Indicator state;
        std::map<std::string, int> keys;
    };
    // For R, R, L the right key goes to 3, then 4, and stays 4 when L stores its own 3. In L, H
    // the left key keeps its 3 although hazard has taken over.
    const std::vector<Case> cases = {
        {{L}, Indicator::Left, {{"Left_Indicator", 3}}},
        {{L, L}, Indicator::Off, {{"Left_Indicator", 4}}},
        {{R}, Indicator::Right, {{"Right_Indicator", 3}}},
        // From right to left: each button stores only its own key.
        {{R, L}, Indicator::Left, {{"Left_Indicator", 3}, {"Right_Indicator", 3}}},
        {{R, R, L}, Indicator::Left, {{"Left_Indicator", 3}, {"Right_Indicator", 4}}},
        {{H}, Indicator::Hazard, {}},
        {{H, H}, Indicator::Off, {}},
        {{L, H}, Indicator::Hazard, {{"Left_Indicator", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presses.size() << " presses ending in "
                                        << static_cast<int>(c.presses.back()));
        DashboardFixture f;
        f.press(c.presses);
        EXPECT_EQ(f.dashboard->indicator(), c.state);
        EXPECT_EQ(f.dashboard->vehicle()->indicator(), c.state);
        // Comparing whole maps also catches a key that should not have been written, as with
        // hazard alone.
        EXPECT_EQ(f.keys, c.keys);
    }
}

TEST(Dashboard, LampsBlinkOnGameTimeForTheirSide) {
    DashboardFixture f;
    f.press({L});
    // Samples fall at 0.2, 0.6, 1.0 and 1.4 s, clear of the changes at each 0.4 s.
    f.world.run_for(0.2, 0.02);  // sample in the middle of each half-period
    std::vector<bool> left;
    for (int i = 0; i < 4; ++i) {
        left.push_back(f.dashboard->left_lamp_lit());
        EXPECT_FALSE(f.dashboard->right_lamp_lit());
        f.world.run_for(0.4, 0.02);
    }
    EXPECT_EQ(left, (std::vector<bool>{true, false, true, false}));
    // The loop ends at 1.8 s, within the lit stretch from 1.6 to 2.0 s, so a frozen lamp stays
    // lit.
    f.world.time().set_time_scale(0);
    f.world.run_for(1.0);
    EXPECT_TRUE(f.dashboard->left_lamp_lit());  // frozen with the game
    // L switches the left side off, then H lights both, with no game time passing.
    f.press({L, H});
    EXPECT_TRUE(f.dashboard->left_lamp_lit() && f.dashboard->right_lamp_lit());
}
