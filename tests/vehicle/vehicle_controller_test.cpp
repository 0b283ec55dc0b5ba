#include "vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "vehicle/rear_lamps.h"
#include "vehicle_fixture.h"

using engine::Object;
using engine::Scene;
using engine::Vec3;
using vehicle_test::DriveFixture;
using vehicle_test::kDt;

TEST(BusTuning, ReachesTopSpeedOfAboutTwentyTwoMetresPerSecond) {
    DriveFixture f;
    f.road_tiles = 14;  // a minute flat out is over a kilometre
    f.load_bus();
    f.controller().set_throttle(1);
    const double to_50 = f.drive_until([&] { return f.speed() >= 50 / 3.6f; }, 20);
    EXPECT_GT(to_50, 5.0);  // 0-50 km/h in about 6 s
    EXPECT_LT(to_50, 7.0);
    f.world.run_for(45, kDt);
    EXPECT_GT(f.speed(), 21.0f);
    EXPECT_LT(f.speed(), 23.0f);
    EXPECT_EQ(f.controller().gear(), f.controller().def().gear_count);
    EXPECT_GT(f.bus_object().transform().position().y, 0.5f);  // still on the road
}

TEST(BusTuning, TurnsAKerbToKerbCircleOfAbout22MetresAtWalkingPace) {
    DriveFixture f;
    f.load_bus();
    f.controller().set_steering(1);
    float min_x = 1e9f;
    float max_x = -1e9f;
    for (int i = 0; i < 3000; ++i) {
        f.controller().set_throttle(f.speed() < 2.5f ? 0.5f : 0.0f);
        f.world.step(kDt);
        if (i < 1500) continue;                              // one full circle to settle into it
        const float x = f.controller().wheel_position(0).x;  // the outer front wheel
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
    }
    EXPECT_GT(max_x - min_x, 20.0f);
    EXPECT_LT(max_x - min_x, 24.0f);
    EXPECT_GT(f.bus_object().transform().up().y, 0.99f);  // upright all the way
}

TEST(BusHold, HighDragStopsTheBusWithinASecondLowDragLetsItDriveOn) {
    struct Case {
        float drag;
        bool holds;
    };
    for (const Case c : {Case{12, true}, Case{30, true}, Case{100, true}, Case{0.01f, false},
                         Case{0.19f, false}, Case{0, false}}) {
        SCOPED_TRACE(c.drag);
        DriveFixture f;
        f.load_bus();
        f.controller().set_throttle(1);
        ASSERT_GE(f.drive_until([&] { return f.speed() >= 20; }, 30), 0);
        // The player keeps the pedal down: the drag alone must hold the bus.
        f.bus.body->set_drag(c.drag);
        f.world.run_for(1.0, kDt);
        if (c.holds) {
            EXPECT_LT(f.speed(), 0.5f);
        } else {
            EXPECT_GT(f.speed(), 15.0f);
        }
    }
}

TEST(BusHold, AKinematicBusStandsStillAndDrivesOnWhenReleased) {
    DriveFixture f;
    f.load_bus();
    f.controller().set_throttle(1);
    f.world.run_for(3, kDt);
    f.bus.body->set_kinematic(true);
    const Vec3 held_at = f.bus_object().transform().position();
    f.world.run_for(2, kDt);
    EXPECT_LT(engine::distance(f.bus_object().transform().position(), held_at), 1e-4f);
    f.bus.body->set_kinematic(false);
    f.world.run_for(2, kDt);
    EXPECT_GT(f.speed(), 3.0f);
    EXPECT_GT(f.bus_object().transform().position().z, held_at.z + 3);
}

TEST(BusWheels, RideOverTriggerVolumesAsIfTheyWereNotThere) {
    // A low volume lying on the road (a stop line) must not lift the wheels off it.
    DriveFixture f;
    f.load_bus([](Scene& s) {
        engine::StaticBoxDef stop;
        stop.name = "stop line";
        stop.position = {0, 0.2f, 0};
        stop.size = {20, 0.4f, 40};
        stop.is_trigger = true;
        engine::make_static_box(s, stop);
    });
    const float settled = f.bus_object().transform().position().y;
    EXPECT_NEAR(settled, vehicle::VehiclePartsDef{}.ride_height, 0.05f);
    for (std::size_t w = 0; w < f.controller().wheel_count(); ++w) {
        EXPECT_TRUE(f.controller().wheel_on_ground(w)) << w;
    }
}

// Off the pedals the tyres and the engine slow the bus to a stop within a few
// seconds, and it stays there; whatever drag the game set stays as it was.
TEST(BusCoast, OffThePedalsItStopsWithinAFewSecondsAndTheDragIsTheGames) {
    struct Case {
        float from_kmh;
        float drag;
        double at_least, at_most;  // seconds to a stop
    };
    for (const Case c : {Case{50, 0.01f, 3.5, 6.0}, Case{50, 0, 3.5, 6.0}, Case{30, 0.01f, 2, 4},
                         Case{70, 0.01f, 5, 9}}) {
        SCOPED_TRACE(c.from_kmh);
        SCOPED_TRACE(c.drag);
        DriveFixture f;
        f.road_tiles = 4;
        f.load_bus();
        f.bus.body->set_drag(c.drag);
        f.controller().set_throttle(1);
        ASSERT_GE(f.drive_until([&] { return f.speed() >= c.from_kmh / 3.6f; }, 60), 0);
        f.controller().set_throttle(0);
        const double stop = f.drive_until([&] { return f.speed() < 0.05f; }, 15);
        EXPECT_GE(stop, c.at_least);
        EXPECT_LE(stop, c.at_most);
        const Vec3 at = f.bus_object().transform().position();
        f.world.run_for(3, kDt);
        EXPECT_LT(engine::distance(f.bus_object().transform().position(), at), 0.02f);
        EXPECT_EQ(f.bus.body->drag(), c.drag);
    }
}

// The holds of the levels are the drag's: a bus held at 50 km/h with its pedals
// released stops within a second, about as far on as the drag alone takes it.
TEST(BusHold, AHeldBusComesToRestByTheDragWithOrWithoutEngineBraking) {
    const auto stopping = [](const vehicle::VehicleDef& def) {
        DriveFixture f;
        vehicle::VehiclePartsDef bus;
        bus.vehicle = def;
        f.load_bus({}, bus);
        f.controller().set_throttle(1);
        EXPECT_GE(f.drive_until([&] { return f.speed() >= 50 / 3.6f; }, 20), 0);
        const Vec3 from = f.bus_object().transform().position();
        f.bus.body->set_drag(12);
        f.controller().release_inputs();
        const double stop = f.drive_until([&] { return f.speed() < 0.05f; }, 5);
        EXPECT_GE(stop, 0);
        EXPECT_LT(stop, 1.0);
        EXPECT_EQ(f.bus.body->drag(), 12);
        return engine::distance(f.bus_object().transform().position(), from);
    };
    vehicle::VehicleDef drag_only;
    drag_only.rolling_resistance = 0;
    drag_only.engine_brake_deceleration = 0;
    const float by_drag = stopping(drag_only);
    const float held = stopping({});
    EXPECT_GT(by_drag, 0.5f);
    EXPECT_LE(held, by_drag);
    EXPECT_GT(held, 0.85f * by_drag);
}

// Down brakes while the bus rolls forward, and engages reverse only once it has
// stopped with Down still held; Up then brakes it and drives on. The rear lamps
// show the brake and the reverse gear.
TEST(BusPedal, ReverseEngagesOnlyAfterAStopWithDownHeldAndTheRearLampsShowIt) {
    DriveFixture f;
    engine::Ref<Object> brake_lamps, reverse_lamps;
    f.load_bus([&](Scene& s) {
        brake_lamps = &s.create("brake lamps");
        reverse_lamps = &s.create("reverse lamps");
        auto& lamps = f.bus.body->object().add_component<vehicle::RearLamps>();
        lamps.brake_lamps = brake_lamps;
        lamps.reverse_lamps = reverse_lamps;
    });
    const auto pedal = [&](float forward_back, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            f.controller().set_arcade_input(forward_back, 0, false);
            f.world.step(kDt);
        }
    };
    const auto lamps = [&](bool brake, bool reverse) {
        EXPECT_EQ(brake_lamps->active_self(), brake);
        EXPECT_EQ(reverse_lamps->active_self(), reverse);
    };
    pedal(1, 3);
    lamps(false, false);
    ASSERT_GT(f.speed(), 5.0f);

    // A tap of Down brakes; released before the stop, the bus coasts to a stop in drive.
    pedal(-1, 0.3);
    EXPECT_EQ(f.controller().throttle(), 0);
    lamps(true, false);
    pedal(0, 6);
    EXPECT_LT(std::fabs(f.speed()), 0.05f);
    EXPECT_FALSE(f.controller().in_reverse());
    lamps(false, false);

    // From rolling, Down held: braking all the way to the stop, then reverse.
    pedal(1, 2);
    bool reversed_while_rolling = false;
    for (int i = 0; i < 500 && !f.controller().in_reverse(); ++i) {
        f.controller().set_arcade_input(-1, 0, false);
        reversed_while_rolling =
            reversed_while_rolling || (f.controller().in_reverse() && f.speed() > 0.25f);
        f.world.step(kDt);
    }
    EXPECT_FALSE(reversed_while_rolling);
    ASSERT_TRUE(f.controller().in_reverse());
    pedal(-1, 3);
    EXPECT_LT(f.speed(), -1.0f);
    EXPECT_EQ(f.controller().gear(), -1);
    lamps(false, true);
    pedal(0, 0.5);  // released: still in reverse, and its lamps stay on
    lamps(false, true);

    // Up brakes the reversing bus to a stop, then drives forward.
    pedal(1, 0.2);
    EXPECT_TRUE(f.controller().in_reverse());
    lamps(true, true);
    pedal(1, 3);
    EXPECT_FALSE(f.controller().in_reverse());
    EXPECT_GT(f.speed(), 1.0f);
    lamps(false, false);
}

TEST(EngineSound, VolumeIsTheGamesAndPitchRisesWithTheRevs) {
    DriveFixture f;
    engine::Ref<engine::AudioSource> source;
    f.load_bus([&](Scene&) {
        source = &f.bus.body->object().add_component<engine::AudioSource>();
        source->set_clip(engine::AudioClip::make("bus engine", 2.0));
    });
    EXPECT_TRUE(source->is_playing());
    EXPECT_TRUE(source->loop());
    const float idle = source->pitch();
    EXPECT_FLOAT_EQ(idle, f.controller().def().idle_pitch);
    f.controller().set_engine_sound_volume(0.85f);
    f.controller().set_throttle(1);
    f.drive_until([&] { return f.controller().gear() == 1 && f.speed() > 3; }, 10);
    EXPECT_GT(source->pitch(), idle);
    EXPECT_FLOAT_EQ(source->volume(), 0.85f);
    f.controller().set_engine_sound_volume(0);  // "sound off"
    f.world.step(kDt);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    EXPECT_TRUE(source->is_playing());  // silent, not stopped: "sound on" brings it back
}

namespace {

// The traffic-car rule of the bus's trigger handler: a car the bus touches is
// kinematic until the bus leaves it.
class HoldTouchedCars : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override { set(other, true); }
    void on_trigger_exit(engine::Collider& other) override { set(other, false); }

private:
    static void set(engine::Collider& other, bool kinematic) {
        if (!other.compare_tag("Car")) return;
        if (auto* body = other.attached_rigid_body()) body->set_kinematic(kinematic);
    }
};

}  // namespace

TEST(TrafficCar, KinematicWhileTouchedIsNotPushedAndIsPushedOnceDynamicAgain) {
    DriveFixture f;
    engine::Ref<engine::RigidBody> car;
    engine::Ref<HoldTouchedCars> rule;
    f.load_bus([&](Scene& s) {
        rule = &f.bus.body->object().add_component<HoldTouchedCars>();
        Object& c = s.create("car");
        c.set_tag("Car");
        c.transform().set_position({0, 0.75f, 12});
        engine::RigidBodyDef body;
        body.mass = 1200;
        car = &c.add_component<engine::RigidBody>(body);
        engine::BoxColliderDef solid;
        solid.size = {1.8f, 1.5f, 4.2f};
        c.add_component<engine::BoxCollider>(solid);
        engine::BoxColliderDef feeler = solid;
        feeler.size = {2.6f, 1.7f, 5.4f};
        feeler.is_trigger = true;
        c.add_component<engine::BoxCollider>(feeler);
    });
    const float car_z = car->transform().position().z;
    f.controller().set_throttle(0.6f);
    f.world.run_for(4, kDt);  // into the car, and shoving against it
    EXPECT_TRUE(car->is_kinematic());
    EXPECT_NEAR(car->transform().position().z, car_z, 1e-3f);
    EXPECT_LT(f.speed(), 0.5f);

    f.controller().set_throttle(-1);  // back off: leaving releases the car
    EXPECT_GE(f.drive_until([&] { return !car->is_kinematic(); }, 5), 0);
    rule->set_enabled(false);  // from now on a touch leaves it dynamic
    f.controller().set_throttle(0.6f);
    f.world.run_for(6, kDt);
    EXPECT_FALSE(car->is_kinematic());
    EXPECT_GT(car->transform().position().z, car_z + 1);
}

// A vehicle is built from its def alone: nothing of the reference vehicle leaks
// into a lighter one.
TEST(VehicleParts, TheBodyAndTheChassisComeFromTheDef) {
    engine_test::SceneFixture f;
    vehicle::VehiclePartsDef car;
    car.mass = 1300;
    car.drag = 0.2f;
    car.size = {1.8f, 1.5f, 4.5f};
    car.floor_below_origin = 0.3f;
    vehicle::VehicleParts parts;
    f.load([&](Scene& s) { parts = vehicle::add_vehicle_parts(s.create("car"), car); });
    EXPECT_EQ(parts.body->mass(), 1300);
    EXPECT_EQ(parts.body->drag(), 0.2f);
    EXPECT_FALSE(parts.body->can_sleep());
    EXPECT_EQ(parts.chassis->size(), (Vec3{1.8f, 1.5f, 4.5f}));
    EXPECT_NEAR(parts.chassis->centre().y, 0.75f - 0.3f, 1e-6f);
    EXPECT_EQ(&parts.controller->object(), &parts.body->object());
}

// Steering by keys: let go of the key and the bus stops turning at once, as a
// player needs to hold a lane. The wheels return to the centre within a fifth of
// a second, from a slow full lock and from a turn at speed, and the heading
// settles within half a second; turning out stays at the calmer turning rate.
TEST(BusSteering, LettingGoStraightensTheWheelsWithinAFifthOfASecond) {
    struct Case {
        const char* what;
        float speed;  // m/s held while steering
    };
    const Case cases[] = {{"walking pace, full lock", 2.5f}, {"town speed", 11.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriveFixture f;
        f.load_bus();
        auto hold_speed = [&] { f.controller().set_throttle(f.speed() < c.speed ? 0.6f : 0.0f); };
        f.controller().set_steering(1);
        for (int i = 0; i < 150; ++i) {  // 3 s into the turn
            hold_speed();
            f.world.step(kDt);
        }
        const float locked = f.controller().steer_angle_degrees();
        ASSERT_GT(locked, 5.0f);

        f.controller().set_steering(0);
        const double straight = f.drive_until(
            [&] {
                hold_speed();
                return std::fabs(f.controller().steer_angle_degrees()) < 0.01f;
            },
            2.0);
        EXPECT_GE(straight, 0.0);
        EXPECT_LE(straight, 0.2);
        f.world.run_for(0.5, kDt);
        const float heading = f.bus_object().transform().rotation().yaw_degrees();
        f.world.run_for(0.5, kDt);
        EXPECT_NEAR(f.bus_object().transform().rotation().yaw_degrees(), heading, 1.0f);
    }
}

TEST(BusSteering, TurningOutIsCalmerThanComingBack) {
    DriveFixture f;
    f.load_bus();
    vehicle::VehicleController& v = f.controller();
    const float out = v.turn_wheels(0, 40, 0.1f);
    EXPECT_NEAR(out, v.def().steer_rate_degrees * 0.1f, 1e-4);
    EXPECT_NEAR(v.turn_wheels(40, 0, 0.05f), 40 - v.def().steer_return_rate_degrees * 0.05f, 1e-4);
    // The other way: back to the centre at the return rate, never past it in one step.
    EXPECT_EQ(v.turn_wheels(10, -40, 0.1f), 0.0f);
    EXPECT_LT(v.turn_wheels(0, -40, 0.1f), 0.0f);
}

// The indicator lamps blink with the indicator on their own side (both for the
// hazard lights), whoever set it, and stay dark when it is off.
TEST(BusLamps, EachSidesIndicatorLampsBlinkWithTheIndicatorOnGameTime) {
    using vehicle::Indicator;
    struct Case {
        Indicator state;
        bool left, right;
    };
    const Case cases[] = {{Indicator::Off, false, false},
                          {Indicator::Left, true, false},
                          {Indicator::Right, false, true},
                          {Indicator::Hazard, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(vehicle::to_string(c.state));
        DriveFixture f;
        engine::Ref<Object> left, right;
        f.load_bus([&](Scene& s) {
            left = &s.create("left indicators");
            right = &s.create("right indicators");
            left->set_active(false);
            right->set_active(false);
            auto& lamps = f.bus.body->object().add_component<vehicle::RearLamps>();
            lamps.left_indicators = left;
            lamps.right_indicators = right;
        });
        f.controller().set_indicator(c.state);
        // Sampled in the middle of each half-period: lit, dark, lit, dark.
        const double start = std::fmod(f.world.time().time(), vehicle::kIndicatorBlinkPeriod);
        f.world.run_for(vehicle::kIndicatorBlinkPeriod * 1.25 - start, kDt);
        for (const bool phase_on : {true, false, true, false}) {
            EXPECT_EQ(left->active_self(), c.left && phase_on);
            EXPECT_EQ(right->active_self(), c.right && phase_on);
            f.world.run_for(vehicle::kIndicatorBlinkPeriod / 2, kDt);
        }
    }
}
