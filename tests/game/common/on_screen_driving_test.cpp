// The on-screen driving controls on a small fixture: the input mode picks the set,
// the lit face follows the mode, a wheel let go comes back to the centre in
// unscaled time, and a panel in front or the holder going away takes the
// controls' share of the axes away with them.

#include "game/common/on_screen_driving.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"
#include "engine/input.h"
#include "engine/time.h"
#include "vehicle/mobile_input_mode.h"
#include "vehicle/player_input.h"

namespace {

using engine::Object;
using kit::OnScreenDriving;
using vehicle::MobileInputMode;
using vehicle::PlayerInput;

constexpr double kFrame = 1.0 / 60.0;
constexpr engine::Color kLit{1, 0.5f, 0, 1};
constexpr engine::Color kUnlit{0, 0.4f, 1, 1};

// Builds the scene each test here starts from. The scene builder fills the plain pointers, and
// they point into the world inside f, so they hold only while f lives and its scene stays loaded.
struct Controls {
    engine_test::SceneFixture f;
    Object* holder = nullptr;
    Object* wheels = nullptr;
    Object* arrows = nullptr;
    Object* panel = nullptr;
    engine::Dial* wheel = nullptr;
    engine::Image* steering_face = nullptr;
    engine::Image* touch_face = nullptr;
    OnScreenDriving* d = nullptr;

    Controls() {
        f.load([this](engine::Scene& s) {
            holder = &s.create("On-Screen Driving");
            d = &holder->add_component<OnScreenDriving>();
            wheels = &holder->add_child("Wheel Controls");
            wheel = &wheels->add_child("Steering Wheel").add_component<engine::Dial>();
            arrows = &holder->add_child("Arrow Controls");
            Object& modes = holder->add_child("Input Modes");
            // Image and Button sit on the same object, but only the Button goes into mode_buttons.
            // The Image is handed back so that a test can read the colour its face was given.
            const auto mode_button = [&](const char* name, MobileInputMode mode) {
                Object& b = modes.add_child(name);
                auto& face = b.add_component<engine::Image>();
                d->mode_buttons.push_back({mode, &b.add_component<engine::Button>()});
                return &face;
            };
            steering_face = mode_button("Steering", MobileInputMode::SteeringWheel);
            touch_face = mode_button("Touch", MobileInputMode::TouchButtons);
            d->wheel_set = wheels;
            d->arrow_set = arrows;
            d->mode_set = &modes;
            d->wheel = wheel;
            d->lit_face = kLit;
            d->unlit_face = kUnlit;
            panel = &s.create("Pause Panel");
            panel->set_active(false);
            d->panels.emplace_back(panel);
        });
        f.world.step(kFrame);
    }
    float steering() { return f.world.input().screen_axis(PlayerInput::kSteeringAxis); }
};

TEST(OnScreenDriving, TheInputModeShowsItsSetAndLightsItsButton) {
    Controls c;
    vehicle::set_mobile_input_mode(c.f.world, MobileInputMode::SteeringWheel);
    c.f.world.step(kFrame);
    EXPECT_TRUE(c.wheels->active_self());
    EXPECT_FALSE(c.arrows->active_self());
    EXPECT_EQ(c.steering_face->color(), kLit);
    EXPECT_EQ(c.touch_face->color(), kUnlit);
    // Switching within the same world checks that the old set is hidden and its button unlit
    // again, which one mode from a fresh start would not show.
    vehicle::set_mobile_input_mode(c.f.world, MobileInputMode::TouchButtons);
    c.f.world.step(kFrame);
    EXPECT_FALSE(c.wheels->active_self());
    EXPECT_TRUE(c.arrows->active_self());
    EXPECT_EQ(c.steering_face->color(), kUnlit);
    EXPECT_EQ(c.touch_face->color(), kLit);
}

TEST(OnScreenDriving, AWheelLetGoComesBackToTheCentreEvenWhileTheGameIsFrozen) {
    Controls c;
    vehicle::set_mobile_input_mode(c.f.world, MobileInputMode::SteeringWheel);
    c.f.world.step(kFrame);
    // At scale 0 scaled time stands still, so the wheel can only come back if its return counts
    // unscaled time.
    c.f.world.time().set_time_scale(0);
    c.wheel->set_value(1);
    c.f.world.step(kFrame);
    EXPECT_GT(c.steering(), 0.9f) << "the turned wheel steers";
    // An even return from 1 passes 0.5 at half of kWheelReturnSeconds; the tolerance of 0.1 leaves
    // room for the frame already run above.
    c.f.world.run_for(OnScreenDriving::kWheelReturnSeconds / 2, kFrame);
    EXPECT_NEAR(c.wheel->value(), 0.5f, 0.1f) << "half way back in half the time";
    // Two frames beyond the second half absorb the rounding to whole frames. The exact 0 expected
    // next needs the return to stop at the centre instead of running on to the other side.
    c.f.world.run_for(OnScreenDriving::kWheelReturnSeconds / 2 + 2 * kFrame, kFrame);
    EXPECT_EQ(c.wheel->value(), 0.0f) << "at the centre, not past it";
    EXPECT_EQ(c.steering(), 0.0f);
}

TEST(OnScreenDriving, APanelInFrontOrTheHolderGoingAwayTakesTheirShareAway) {
    for (const bool panel : {true, false}) {
        SCOPED_TRACE(panel ? "a panel in front" : "the holder hidden");
        Controls c;
        vehicle::set_mobile_input_mode(c.f.world, MobileInputMode::SteeringWheel);
        c.f.world.step(kFrame);
        c.wheel->set_value(-0.6f);
        c.f.world.step(kFrame);
        // The wheel is still well off the centre here, so the exact 0 one frame later has to come
        // from the panel or the hidden holder, not from the wheel's own return.
        ASSERT_LT(c.steering(), -0.3f);
        if (panel) {
            c.panel->set_active(true);
        } else {
            c.holder->set_active(false);
        }
        c.f.world.step(kFrame);
        EXPECT_EQ(c.steering(), 0.0f);
        if (panel) {
            EXPECT_FALSE(c.wheels->active_self());
            // The input mode was not touched meanwhile, so hiding the panel alone has to bring the
            // wheel set back.
            c.panel->set_active(false);
            c.f.world.step(kFrame);
            EXPECT_TRUE(c.wheels->active_self()) << "back when the panel goes";
        }
    }
}

}  // namespace
