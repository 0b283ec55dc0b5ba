// The level controller both campaigns stand on, over a two-level test level in
// the build's "First" scene whose home is "Second".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/common/level_controller.h"
#include "game/game_fixture.h"
#include "game/services/saved_keys.h"
#include "vehicle/mobile_input_mode.h"

namespace {

using game_test::GameFixture;
using game_test::kFrame;
using kit::Leave;
using kit::LevelResult;

// Zero-based number of the current level. The controller is given its address and raises it on
// leaving, so it lives outside the scene and keeps its value when the scene is rebuilt.
int test_level_no = 0;

// The smallest concrete controller: the overrides answer from the refs the scene builder fills, or
// with a fixed value, so what the tests see comes from the base class. The using lines make the
// base's steps callable from a test.
class TestLevel : public kit::LevelController {
public:
    explicit TestLevel(bool stores_control)
        : LevelController({.story = "Test",
                           .level_no = &test_level_no,
                           .home_scene = "Second",
                           .stores_control = stores_control}) {}

    // Its length is what level_count reports; with two entries, number 1 is the last level.
    kit::ObjectArray Levels{"Levels"};
    // Cover, Bus and Horn are dereferenced by the overrides without a check, so a builder has to
    // fill all three before the controller asks for them.
    kit::ObjectRef Cover;
    kit::ObjectRef Bus;
    engine::Ref<engine::AudioSource> Horn;

    engine::Object& bus() const override { return *Bus; }
    int bus_index() const override { return 0; }
    void level_completed() override {}
    bool driving() const override { return true; }
    engine::Object* result_panel() const override { return nullptr; }

    using LevelController::begin_result;
    using LevelController::begin_transition;
    using LevelController::begin_transition_unfreezing;
    using LevelController::end_transition;
    using LevelController::leave;
    using LevelController::place_bus_at;
    using LevelController::story_level;

protected:
    int level_count() const override { return Levels.count(); }
    engine::Object& cover() const override { return *Cover; }
    engine::AudioSource& horn() const override { return *Horn; }
};

// Pointers into the scene built last. A reload replaces those objects, and the builder then writes
// the new addresses here; after leaving for another scene they must not be used.
struct TestScene {
    TestLevel* level = nullptr;
    engine::Object* pose = nullptr;
};

// Loads "First" with a test level of two levels; `level_no` is the list's number.
// `out` learns the level's objects each time the scene is built, reloads too.
void load_level(GameFixture& f, TestScene& out, int level_no, bool stores_control = false) {
    // Set before the load, so the controller finds the right level from the moment it is created.
    test_level_no = level_no;
    // The builder is kept for reloads and runs after this function has returned: the flag is
    // therefore copied, and the caller's TestScene, held by reference, has to live as long as
    // scenes are being built.
    f.load("First", [&out, stores_control](engine::Scene& s) {
        auto& level = s.create("GameController").add_component<TestLevel>(stores_control);
        level.Levels = {&s.create("Level 1"), &s.create("Level 2")};
        engine::Object& cover = s.create("Cover");
        // Starts down, so a test can tell that a transition raised it.
        cover.set_active(false);
        level.Cover = &cover;
        engine::Object& bus = s.create("Bus");
        bus.add_component<engine::RigidBody>();
        level.Bus = &bus;
        level.Horn = &bus.add_component<engine::AudioSource>();
        out.pose = &s.create("Pose");
        out.level = &level;
    });
}

TEST(LevelController, LeavingGoesHomeFromTheLastLevelElseRaisesTheNumberAndReloadsOnce) {
    struct Case {
        const char* what;
        int level;
        Leave where;
        const char* scene;
        int level_after;
    };
    // The rows show which number survives: Next on level 1 goes home and keeps 1, as there is no
    // level 2 to go to; Next on level 0 raises it to 1 and loads First again; Restart and Home
    // leave it as it was.
    const std::vector<Case> cases{
        {"next on the last level", 1, Leave::Next, "Second", 1},
        {"next on another", 0, Leave::Next, "First", 1},
        {"restart", 1, Leave::Restart, "First", 1},
        {"home", 0, Leave::Home, "Second", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        TestScene s;
        load_level(f, s, c.level);
        // Counted after the first load, so the check for loads + 1 covers just the switch that
        // leaving causes.
        const std::size_t loads = f.world.scenes().switch_count();
        // Asked before leaving, because afterwards the number may have been raised and the
        // controller replaced.
        EXPECT_EQ(s.level->on_last_level(), c.level == 1);
        s.level->leave(c.where);
        // Leaving asks for the scene; the switch itself is looked for after one frame.
        f.world.step(kFrame);
        EXPECT_EQ(f.world.scenes().active_name(), c.scene);
        EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
        EXPECT_EQ(test_level_no, c.level_after);
    }
}

TEST(LevelController, ATransitionRaisesTheCoverAndRefusesADoubleTapUntilItEnds) {
    GameFixture f;
    TestScene s;
    load_level(f, s, 0);
    TestLevel& level = *s.level;
    // Stands for a paused game, the state a result or pause panel's button is pressed in.
    f.world.time().set_time_scale(0.0f);
    // This variant sets the time scale back to 1 before it begins, which is why it is accepted
    // here while the plain one is refused further down. It is an ASSERT because the rest needs a
    // running transition.
    ASSERT_TRUE(level.begin_transition_unfreezing());
    EXPECT_TRUE(level.Cover->active_self());
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_TRUE(level.transition_running());

    // A second press while it runs neither starts one nor touches the time.
    f.world.time().set_time_scale(0.0f);
    // The refusal has to come before the unfreezing: the scale put to 0 just above must still be 0
    // after both calls.
    EXPECT_FALSE(level.begin_transition_unfreezing());
    EXPECT_FALSE(level.begin_transition());
    EXPECT_EQ(f.world.time().time_scale(), 0.0f);

    level.end_transition();
    // Lowered by hand, so that the check after the refused call shows whether that call raised it
    // again.
    level.Cover->set_active(false);
    // While time stands still a transition's waits would never end: refused.
    EXPECT_FALSE(level.begin_transition());
    EXPECT_FALSE(level.Cover->active_self());
    f.world.time().set_time_scale(1.0f);
    // Same call as before with the time running: the frozen clock was the reason for the refusal,
    // not a transition left open.
    EXPECT_TRUE(level.begin_transition());
    EXPECT_TRUE(level.Cover->active_self());
}

TEST(LevelController, ALevelShowsOneResult) {
    GameFixture f;
    TestScene s;
    load_level(f, s, 0);
    TestLevel& level = *s.level;
    EXPECT_TRUE(level.begin_result(LevelResult::Complete));
    // The first result stands: neither the opposite one nor a repeat of the same one is accepted,
    // so a level completed and then failed in the same moment counts once.
    EXPECT_FALSE(level.begin_result(LevelResult::Failed));
    EXPECT_FALSE(level.begin_result(LevelResult::Complete));
    // The stored number is 0, the text shown to the player counts from one.
    EXPECT_EQ(level.story_level(), "Test level 1");
}

TEST(LevelController, InputModesSwitchAlwaysAndAreStoredOnlyWhereTheRowSays) {
    struct Case {
        bool stores_control;
        // The button's handler as a member pointer, so one loop body serves both buttons.
        void (kit::LevelController::*button)();
        vehicle::MobileInputMode mode;
        int stored;
    };
    // Each button appears once with stores_control and once without. The mode must change in all
    // four rows; the saved value changes in the first two and keeps the earlier 7 in the others.
    const std::vector<Case> cases{
        {true, &kit::LevelController::Steering, vehicle::MobileInputMode::SteeringWheel,
         SavedValues::SteeringWheel},
        {true, &kit::LevelController::Touch, vehicle::MobileInputMode::TouchButtons,
         SavedValues::TouchButtons},
        {false, &kit::LevelController::Steering, vehicle::MobileInputMode::SteeringWheel, 7},
        {false, &kit::LevelController::Touch, vehicle::MobileInputMode::TouchButtons, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stores_control ? "stored " : "not stored ") +
                     std::to_string(c.stored));
        GameFixture f;
        TestScene s;
        load_level(f, s, 0, c.stores_control);
        // Written after the load and before the press, so any difference found later was made by
        // the press.
        SavedKeys::MyControl.set(f.world.prefs(), 7);
        // Tilt is neither of the expected modes, so a button that did nothing would fail the mode
        // check.
        vehicle::set_mobile_input_mode(f.world, vehicle::MobileInputMode::Tilt);
        (s.level->*c.button)();
        EXPECT_EQ(vehicle::mobile_input_mode(f.world), c.mode);
        EXPECT_EQ(SavedKeys::MyControl.get(f.world.prefs()), c.stored);
    }
}

TEST(LevelController, TheBusTakesAPosesPositionAndTurn) {
    GameFixture f;
    TestScene s;
    load_level(f, s, 0);
    s.pose->transform().set_position({3, 1, -7});
    s.pose->transform().set_rotation(engine::Quat::euler(0, 90, 0));
    // No frame runs between this and the checks, so the move has to show on the bus's transform at
    // once.
    s.level->place_bus_at(*s.pose);
    const engine::Transform& bus = s.level->Bus->transform();
    EXPECT_NEAR(engine::distance(bus.position(), {3, 1, -7}), 0.0f, 1e-5f);
    // Turns are compared by where they point, since a quaternion and its negative are the same
    // turn. Yaw 90 faces +x, so a bus left facing +z would be well outside the tolerance.
    EXPECT_NEAR(engine::distance(bus.forward(), s.pose->transform().forward()), 0.0f, 1e-5f);
}

}  // namespace
