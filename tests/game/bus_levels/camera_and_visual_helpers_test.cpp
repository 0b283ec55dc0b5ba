// The camera and visual helpers on small fixture scenes: the follow camera's
// share per physics step and its clamps, the drag turntable and its drift, the
// scrolling texture on scaled time.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/bus_levels/animationtexture.h"
#include "game/bus_levels/targetfollow.h"
#include "game/bus_levels/touch_camera_rotation.h"
#include "game/services/cross_scene.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

struct Level {
    engine::World world;
    std::function<void(engine::Scene&)> build;
    Level() {
        world.scenes().set_build_list(engine::BuildList({"Level"}));
        world.scenes().register_simple_builder("Level", [this](engine::Scene& s) { build(s); });
    }
    void load(std::function<void(engine::Scene&)> b) {
        build = std::move(b);
        world.scenes().load("Level");
        world.step(0);
    }
    // Runs frames until `n` more physics steps have run.
    void physics_steps(int n) {
        const auto until = world.time().fixed_step_count() + static_cast<std::uint64_t>(n);
        while (world.time().fixed_step_count() < until) world.step(kFrame);
        ASSERT_EQ(world.time().fixed_step_count(), until);
    }
};

// A follower at the origin and two buses: bus 0 at (8, 0, 0) facing +z, bus 1 at
// (0, 0, -20) turned by 90 degrees.
struct Follow : Level {
    targetfollow* follow = nullptr;
    engine::Object* camera = nullptr;
    explicit Follow(float smooth_speed, Vec3 location = {}, Vec3 rotation = {}) {
        cross_scene::selected_bus = 0;
        load([&](engine::Scene& s) {
            engine::Object& a = s.create("Bus 1");
            a.transform().set_position({8, 0, 0});
            engine::Object& b = s.create("Bus 2");
            b.transform().set_position({0, 0, -20});
            b.transform().set_rotation(Quat::euler(0, 90, 0));
            camera = &s.create("Level Camera");
            follow = &camera->add_component<targetfollow>();
            follow->target = {&a, &b};
            follow->smoothSpeed = smooth_speed;
            follow->locationOffset = location;
            follow->rotationOffset = rotation;
        });
    }
    Vec3 at() const { return camera->transform().position(); }
};

}  // namespace

TEST(TargetFollow, CoversItsShareOfTheWayEachPhysicsStepWithTheSpeedHeldWithinZeroAndOne) {
    struct Case {
        float smooth_speed;
        int steps;
        float x;
    };
    for (const Case c : {Case{0.125f, 1, 1.0f}, Case{0.125f, 2, 1.875f}, Case{0.125f, 3, 2.640625f},
                         Case{0.5f, 1, 4.0f}, Case{2.0f, 1, 8.0f}, Case{-1.0f, 4, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.smooth_speed << " for " << c.steps << " steps");
        Follow f(c.smooth_speed);
        f.physics_steps(c.steps);
        EXPECT_NEAR(f.at().x, c.x, 1e-4);
        EXPECT_NEAR(f.at().z, 0.0f, 1e-6);
    }
    // Per frame nothing moves: only the physics steps do.
    Follow f(0.125f);
    const auto steps = f.world.time().fixed_step_count();
    f.world.step(0.005);
    EXPECT_EQ(f.world.time().fixed_step_count(), steps);
    EXPECT_NEAR(f.at().x, 0.0f, 1e-6);
}

TEST(TargetFollow, FollowsTheSelectedBusInItsOwnAxesAndSwitchesOnTheNextStep) {
    // Turned about z, then x, then y: x 90 tips the camera's up forward, y 90
    // then turns that to the right, and bus 2's own 90 turns it to -z.
    Follow f(1.0f, {0, 2, -5}, {90, 90, 0});
    f.physics_steps(1);
    EXPECT_NEAR(distance(f.at(), Vec3{8, 2, -5}), 0.0f, 1e-4);
    cross_scene::selected_bus = 1;  // the garage chose another bus
    f.physics_steps(1);
    // Bus 2 faces +x, so 5 m behind it is 5 m towards -x.
    EXPECT_NEAR(distance(f.at(), Vec3{-5, 2, -20}), 0.0f, 1e-4);
    const Vec3 up = f.camera->transform().up();
    EXPECT_NEAR(distance(up, Vec3{0, 0, -1}), 0.0f, 1e-4);
    cross_scene::selected_bus = 0;
}

TEST(TargetFollow, TurnsAnEighthOfTheWayTheShortWayRound) {
    Follow f(0.125f);
    f.camera->transform().set_rotation(Quat::euler(0, 80, 0));
    // The same start written as -q must not swing the camera the long way round.
    const Quat q = f.camera->transform().rotation();
    f.camera->transform().set_rotation({-q.w, -q.x, -q.y, -q.z});
    f.physics_steps(1);
    const float yaw = f.camera->transform().rotation().yaw_degrees();
    EXPECT_GT(yaw, 65.0f);
    EXPECT_LT(yaw, 75.0f);
}

namespace {

struct Turntable : Level {
    TouchCameraRotation* turn = nullptr;
    engine::Object* display = nullptr;
    Turntable() {
        load([&](engine::Scene& s) {
            display = &s.create("Garage Display");
            turn = &display->add_component<TouchCameraRotation>();
        });
        world.step(kFrame);  // its start
    }
    float yaw() const { return display->transform().rotation().yaw_degrees(); }
    // One frame with the pointer moved by `m` "Mouse X" units.
    void drag_frame(float m) {
        world.input().move_pointer({}, m / TouchCameraRotation::kMouseXPerScreenWidth);
        world.step(kFrame);
    }
    float turned_over_frame(const std::function<void()>& frame) {
        const float before = yaw();
        frame();
        return yaw() - before;
    }
};

}  // namespace

TEST(TouchCameraRotation, WithNoInputItDriftsAFiftiethOfADegreeTimesTwoEachFrame) {
    Turntable t;
    const float start = t.yaw();
    for (int i = 0; i < 40; ++i) t.world.step(kFrame);
    EXPECT_NEAR(t.yaw() - start, 40 * 0.05f, 1e-3);
}

TEST(TouchCameraRotation, ADragTurnsAgainstItAndTheTurnSettlesBackToTheDrift) {
    Turntable t;
    t.world.input().press_pointer({100, 100});
    EXPECT_NEAR(t.turned_over_frame([&] { t.world.step(kFrame); }), 0.0f, 1e-5)
        << "the press frame only resets the turn";
    // Dragging right by 1 a frame: 0.1 for the first frame, then 0.2 a frame (the
    // last two frames' movement), all against the drag.
    EXPECT_NEAR(t.turned_over_frame([&] { t.drag_frame(1); }), -0.1f, 1e-4);
    EXPECT_NEAR(t.turned_over_frame([&] { t.drag_frame(1); }), -0.2f, 1e-4);
    EXPECT_NEAR(t.turned_over_frame([&] { t.drag_frame(1); }), -0.2f, 1e-4);
    EXPECT_EQ(t.turn->i_direction, -1);

    t.world.input().release_pointer();
    EXPECT_NEAR(t.turned_over_frame([&] { t.world.step(kFrame); }), -0.195f, 1e-4);
    EXPECT_NEAR(t.turned_over_frame([&] { t.world.step(kFrame); }), -0.19f, 1e-4);
    for (int i = 0; i < 60; ++i) t.world.step(kFrame);
    EXPECT_NEAR(t.turned_over_frame([&] { t.world.step(kFrame); }), -0.05f, 0.006f)
        << "it drifts on the way it was last dragged";
}

TEST(TouchCameraRotation, APointerHeldStillTurnsOnlyOnItsFirstFrameWithTheLastMovement) {
    Turntable t;
    t.world.input().press_pointer({100, 100});
    t.world.step(kFrame);
    t.drag_frame(-2);  // a drag to the left turns positive
    EXPECT_EQ(t.turn->i_direction, 1);
    t.world.input().release_pointer();
    t.world.step(kFrame);
    t.world.input().press_pointer({100, 100});
    t.world.step(kFrame);
    EXPECT_NEAR(t.turned_over_frame([&] { t.drag_frame(0); }), 0.2f, 1e-4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t.turned_over_frame([&] { t.drag_frame(0); }), 0.0f, 1e-5);
    }
}

TEST(Animationtexture, ScrollsBySpeedTimesScaledTimeAndOnlyShowsItWhileTheRendererIsOn) {
    Level l;
    engine::Renderer* look = nullptr;
    Animationtexture* scroll = nullptr;
    l.load([&](engine::Scene& s) {
        engine::Object& o = s.create("Bus Bay Paint");
        look = &o.add_component<engine::Renderer>();
        scroll = &o.add_component<Animationtexture>();
    });
    auto shown = [&] { return look->material()->main_texture_offset(); };
    l.world.run_for(1.0);
    EXPECT_NEAR(shown().x, -0.5f, 0.01f);
    EXPECT_NEAR(shown().y, 0.0f, 1e-6);

    l.world.time().set_time_scale(0.0f);
    const float frozen = shown().x;
    l.world.run_for(1.0);
    EXPECT_FLOAT_EQ(shown().x, frozen) << "stands still at scale 0";

    l.world.time().set_time_scale(1.0f);
    look->set_enabled(false);
    l.world.run_for(1.0);
    EXPECT_FLOAT_EQ(shown().x, frozen) << "not shown while the renderer is off";
    EXPECT_NEAR(scroll->uvOffset.x, frozen - 0.5f, 0.01f) << "but it moves on";
    look->set_enabled(true);
    l.world.step(kFrame);
    EXPECT_NEAR(shown().x, scroll->uvOffset.x, 1e-6);

    // Nobody draws a world that does not present: the offset moves on unshown.
    l.world.set_presents(false);
    const float drawn = shown().x;
    l.world.run_for(1.0);
    EXPECT_FLOAT_EQ(shown().x, drawn);
    EXPECT_NEAR(scroll->uvOffset.x, drawn - 0.5f, 0.01f);
    l.world.set_presents(true);
    l.world.step(kFrame);
    EXPECT_NEAR(shown().x, scroll->uvOffset.x, 1e-6);
}
