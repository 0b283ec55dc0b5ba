// The on-screen driving controls of a bus level, through the real scenes: the
// input mode chooses the wheel or the arrow buttons, the pedals always come
// with them, they drive the bus as the keys do, and they go away whenever the
// player does not have the bus (a hold, a panel).

#include "content/driving_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/scene_kit.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/widget_lookup.h"
#include "gameplay_fixture.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "terrain_fixture.h"
#include "vehicle/mobile_input_mode.h"

using content_test::GameplayFixture;
using content_test::kFrame;
using content_test::Mode1Fixture;
using content_test::Mode2Fixture;
using content_test::TerrainFixture;
using vehicle::MobileInputMode;

namespace {

engine::Dial* wheel(engine::World& w) {
    return engine::find_widget<engine::Dial>(w, content::kSteeringWheel);
}
engine::Button* control(engine::World& w, std::string_view name) {
    return engine::find_button(w, name);
}
bool any_control(engine::World& w) {
    return wheel(w) || control(w, content::kSteerLeft) || control(w, content::kAccelerator) ||
           control(w, content::kBrakePedal) || control(w, "Steering");
}

// Degrees the bus turned from `from` (its forward then), right turns positive as
// the steering axis has them.
float turned(const engine::Object& bus, engine::Vec3 from) {
    const engine::Vec3 now = bus.transform().forward();
    return engine::rad_to_deg(
        std::atan2(from.z * now.x - from.x * now.z, from.x * now.x + from.z * now.z));
}

}  // namespace

TEST(OnScreenDriving, TheInputModeChoosesTheWheelOrTheArrowsAndThePedalsComeWithEither) {
    Mode1Fixture f(1);
    f.load();
    EXPECT_FALSE(any_control(f.world)) << "not before the level hands over";
    f.until_driving();
    const struct {
        MobileInputMode mode;
        bool wheel, arrows;
    } rows[] = {{MobileInputMode::SteeringWheel, true, false},
                {MobileInputMode::TouchButtons, false, true},
                {MobileInputMode::Tilt, false, false}};
    for (const auto& row : rows) {
        vehicle::set_mobile_input_mode(f.world, row.mode);
        f.world.step(kFrame);
        const auto mode = vehicle::to_string(row.mode);
        EXPECT_EQ(wheel(f.world) != nullptr, row.wheel) << mode;
        EXPECT_EQ(control(f.world, content::kSteerLeft) != nullptr, row.arrows) << mode;
        EXPECT_EQ(control(f.world, content::kSteerRight) != nullptr, row.arrows) << mode;
        EXPECT_TRUE(control(f.world, content::kAccelerator)) << mode;
        EXPECT_TRUE(control(f.world, content::kBrakePedal)) << mode;
    }
    // The level's input-mode buttons come with the controls, before the first stop.
    ASSERT_TRUE(control(f.world, "Steering") && control(f.world, "Touch"));
    control(f.world, "Steering")->click();
    f.world.step(kFrame);
    EXPECT_TRUE(wheel(f.world));
    const auto lit = [&f](const char* name) {
        return control(f.world, name)->get_component<engine::Image>()->color() ==
               content::palette::button;
    };
    EXPECT_TRUE(lit("Steering") && !lit("Touch")) << "the chosen mode is lit";
    control(f.world, "Touch")->click();
    f.world.step(kFrame);
    EXPECT_FALSE(wheel(f.world));
    EXPECT_TRUE(control(f.world, content::kSteerLeft));
    EXPECT_TRUE(lit("Touch") && !lit("Steering"));

    // A world nobody draws still switches the controls, and lights the chosen
    // button the first frame it presents.
    f.world.set_presents(false);
    control(f.world, "Steering")->click();
    f.world.step(kFrame);
    EXPECT_TRUE(wheel(f.world)) << "not presenting";
    EXPECT_FALSE(control(f.world, content::kSteerLeft)) << "not presenting";
    f.world.set_presents(true);
    f.world.step(kFrame);
    EXPECT_TRUE(lit("Steering") && !lit("Touch"));
}

// Held down all through: at the stop the pedal goes away with its push, and
// comes back with it when the bus is released; a panel in front does the same.
TEST(OnScreenDriving, TheControlsAndTheirPushGoWhileTheBusIsHeldOrAPanelIsUp) {
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.world.step(kFrame);
    engine::Button* pedal = control(f.world, content::kAccelerator);
    ASSERT_TRUE(pedal);
    ASSERT_TRUE(pedal->press());
    f.world.step(kFrame);
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 1.0f);

    engine::Object& stop = f.in_level("Bus Stop");
    f.drive_into(stop);
    f.step_until_contact([&] { return !stop.active_self(); });
    f.world.run_for(1.0, kFrame);
    EXPECT_FALSE(any_control(f.world)) << "held at the stop";
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 0.0f);
    f.world.run_for(12.0, kFrame);
    EXPECT_TRUE(control(f.world, content::kAccelerator)) << "released after boarding";
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 1.0f) << "the finger is still down";

    f.panel(0).set_active(true);
    f.world.step(kFrame);
    EXPECT_FALSE(any_control(f.world)) << "under the pause panel";
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 0.0f);
    f.panel(0).set_active(false);
    pedal->release();
    f.world.step(kFrame);
    EXPECT_TRUE(control(f.world, content::kAccelerator));
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 0.0f) << "let go";
}

// The controls ask for the bus's body every frame and find it once: the answer
// must stay the one a look-up gives, for another bus, for a bus given its body
// late, and for a new bus that took a destroyed one's place in memory.
TEST(OnScreenDriving, TheBusBodyFoundOnceIsTheOneALookUpFinds) {
    engine::World world;
    world.scenes().register_simple_builder("Buses", [](engine::Scene&) {});
    world.scenes().set_build_list(engine::BuildList({"Buses"}));
    world.scenes().load("Buses");
    world.step(0);
    engine::Scene& scene = *world.scenes().active();
    content::BodyOf body_of;

    engine::Object& late = scene.create("Late Body");
    EXPECT_EQ(body_of(late), nullptr);
    auto& late_body = late.add_component<engine::RigidBody>();
    EXPECT_EQ(body_of(late), &late_body) << "given its body after the first ask";
    late.add_component<engine::RigidBody>();
    EXPECT_EQ(body_of(late), &late_body) << "a second body is not the one a look-up finds";

    for (int round = 0; round < 3; ++round) {
        engine::Object& bus = scene.create("Bus");
        auto& body = bus.add_component<engine::RigidBody>();
        EXPECT_EQ(body_of(bus), &body) << "round " << round;
        EXPECT_EQ(body_of(late), &late_body) << "round " << round;
        EXPECT_EQ(body_of(bus), &body) << "round " << round;
        bus.destroy();
        world.step(kFrame);
        engine::Object& bare = scene.create("Bare");
        EXPECT_EQ(body_of(bare), nullptr) << "round " << round;
        bare.destroy();
        world.step(kFrame);
    }
}

// The accelerator and the wheel move the bus on the virtual clock the way the
// Up and Right keys do; let go, the wheel comes back to the centre.
TEST(OnScreenDriving, ThePedalAndTheWheelDriveTheBusAsTheKeysDo) {
    struct Run {
        float ahead = 0, turn = 0;
    };
    const auto drive = [](bool on_screen) {
        Mode1Fixture f(1);
        f.load();
        f.until_driving();
        vehicle::set_mobile_input_mode(f.world, MobileInputMode::SteeringWheel);
        f.world.step(kFrame);
        engine::Button* pedal = control(f.world, content::kAccelerator);
        engine::Dial* w = wheel(f.world);
        EXPECT_TRUE(pedal && w);
        if (!pedal || !w) return Run{};
        const engine::Vec3 start = f.bus().transform().position();
        const engine::Vec3 facing = f.bus().transform().forward();
        if (on_screen) {
            pedal->press();
        } else {
            f.world.input().set_axis("Vertical", 1);
        }
        f.world.run_for(2.5, kFrame);
        Run r;
        const engine::Vec3 d = f.bus().transform().position() - start;
        r.ahead = d.x * facing.x + d.z * facing.z;
        const engine::Vec3 before_turn = f.bus().transform().forward();
        if (on_screen) {
            EXPECT_TRUE(w->grab());
            w->set_value(1);
        } else {
            f.world.input().set_axis("Horizontal", 1);
        }
        f.world.run_for(1.5, kFrame);
        r.turn = turned(f.bus(), before_turn);
        if (on_screen) {
            w->let_go();
            f.world.run_for(0.5, kFrame);
            EXPECT_FLOAT_EQ(w->value(), 0.0f) << "the wheel centres itself";
            EXPECT_FLOAT_EQ(f.world.input().axis("Horizontal"), 0.0f);
        }
        return r;
    };
    const Run screen = drive(true), keys = drive(false);
    EXPECT_GT(screen.ahead, 4.0f);
    EXPECT_GT(screen.turn, 5.0f) << "a right turn";
    EXPECT_NEAR(screen.ahead, keys.ahead, 0.35f * keys.ahead);
    EXPECT_NEAR(screen.turn, keys.turn, 0.35f * std::fabs(keys.turn));
}

// Mode 2's pause, camera, lights and horn are there from the level's first
// second, through its introduction, and the pause key pauses and resumes.
TEST(LevelHud, ModeTwoCanBePausedFromItsFirstSecond) {
    Mode2Fixture f(0);
    f.start();
    f.run_to(1.0);
    EXPECT_FALSE(f.data(3).active_in_hierarchy()) << "the introduction runs";
    EXPECT_FALSE(any_control(f.world));
    for (const char* name : {"Pause", "Camera", "Lights", "Horn"})
        EXPECT_TRUE(engine::find_button(f.world, name)) << name;
    const auto press_key = [&f] {
        f.world.input().set_button("Pause", true);
        f.world.step(kFrame);
        f.world.input().set_button("Pause", false);
        f.world.step(kFrame);
    };
    press_key();
    ASSERT_TRUE(f.world.run_until([&] { return f.panel(1).active_in_hierarchy(); }, 10.0, kFrame));
    EXPECT_FALSE(engine::find_button(f.world, "Pause")) << "the strip steps aside";
    press_key();
    ASSERT_TRUE(f.world.run_until([&] { return !f.panel(1).active_in_hierarchy(); }, 10.0, kFrame));
    ASSERT_TRUE(
        f.world.run_until([&] { return engine::find_button(f.world, "Pause"); }, 10.0, kFrame));
}

// The second campaign's levels drive through the same controls, around their
// own HUD: their input-mode buttons choose the set and are lit, the accelerator
// drives the bus, "MOde_Raxo"'s own Brake button is the brake pedal and still
// holds the bus by its drag, and the pause takes the controls and their push away.
template <class Fixture>
void drive_the_second_campaign(Fixture& f, std::string_view brake_name,
                               const std::function<void()>& pause,
                               const std::function<engine::Object&()>& pause_panel) {
    const auto mode = [&f](const char* button) {
        control(f.world, button)->click();
        f.world.step(kFrame);
    };
    const struct {
        const char* button;
        bool wheel, arrows;
    } rows[] = {{"Steering", true, false}, {"Touch", false, true}};
    for (const auto& row : rows) {
        ASSERT_TRUE(control(f.world, row.button)) << row.button;
        mode(row.button);
        EXPECT_EQ(wheel(f.world) != nullptr, row.wheel) << row.button;
        EXPECT_EQ(control(f.world, content::kSteerLeft) != nullptr, row.arrows) << row.button;
        EXPECT_EQ(control(f.world, content::kSteerRight) != nullptr, row.arrows) << row.button;
        EXPECT_TRUE(control(f.world, content::kAccelerator)) << row.button;
        EXPECT_TRUE(control(f.world, brake_name)) << row.button;
        EXPECT_EQ(control(f.world, row.button)->template get_component<engine::Image>()->color(),
                  content::palette::button)
            << row.button << " is lit";
    }
    EXPECT_EQ(control(f.world, content::kBrakePedal) != nullptr, brake_name == content::kBrakePedal)
        << "one brake only";

    engine::Button* pedal = control(f.world, content::kAccelerator);
    ASSERT_TRUE(pedal);
    const engine::Vec3 start = f.bus().transform().position();
    const engine::Vec3 facing = f.bus().transform().forward();
    ASSERT_TRUE(pedal->press());
    f.world.run_for(2.5, kFrame);
    const engine::Vec3 d = f.bus().transform().position() - start;
    EXPECT_GT(d.x * facing.x + d.z * facing.z, 4.0f) << "GO drives the bus forward";
    pedal->release();

    engine::Button* brake = control(f.world, brake_name);
    ASSERT_TRUE(brake && brake->press());
    f.world.step(kFrame);
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), -1.0f) << "the brake pedal brakes";
    brake->release();
    f.world.step(kFrame);
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 0.0f);

    ASSERT_TRUE(pedal->press());
    pause();
    EXPECT_TRUE(
        f.world.run_until([&] { return pause_panel().active_in_hierarchy(); }, 10.0, kFrame));
    // The level's own HUD buttons keep to the level's rules.
    EXPECT_FALSE(wheel(f.world) || control(f.world, content::kSteerLeft) ||
                 control(f.world, content::kAccelerator) || control(f.world, content::kBrakePedal))
        << "under the pause";
    EXPECT_FLOAT_EQ(f.world.input().axis("Vertical"), 0.0f) << "the push goes with them";
    pedal->release();
}

TEST(OnScreenDriving, TheSchoolBusLevelsDriveThroughThemAroundTheirOwnBrake) {
    GameplayFixture f(2);
    f.load();
    EXPECT_FALSE(any_control(f.world)) << "not through the introduction";
    f.until_driving();
    f.world.step(kFrame);
    vehicle::set_mobile_input_mode(f.world, MobileInputMode::Tilt);
    f.world.step(kFrame);
    EXPECT_FALSE(wheel(f.world) || control(f.world, content::kSteerLeft)) << "tilt: pedals alone";
    EXPECT_TRUE(control(f.world, content::kAccelerator));
    // The level's own brake handler runs with the pedal's push.
    engine::Button* brake = control(f.world, "Brake");
    ASSERT_TRUE(brake && brake->press());
    f.world.step(kFrame);
    EXPECT_FLOAT_EQ(f.body().drag(), Gameplay::kBrakeDrag);
    brake->release();
    f.world.step(kFrame);
    EXPECT_FLOAT_EQ(f.body().drag(), Gameplay::kDriveDrag);
    drive_the_second_campaign(
        f, "Brake", [&f] { control(f.world, "Pause")->click(); },
        [&f]() -> engine::Object& { return f.panel(4); });
}

TEST(OnScreenDriving, ThePickUpLevelsDriveThroughThem) {
    TerrainFixture f(1);
    f.load();
    f.world.run_for(0.5, kFrame);
    drive_the_second_campaign(
        f, content::kBrakePedal, [&f] { control(f.world, "Pause")->click(); },
        [&f]() -> engine::Object& { return *f.g().resume; });
}
