// The player's hands reach the bus only while the player has it, in every mode,
// through the real scenes: a player holding Up through an introduction, a
// cut-scene, a stop or a pause moves nothing the game does not move itself, and
// the same key drives the bus once the level hands it over.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input.h"
#include "game/common/level_events.h"
#include "gameplay_fixture.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "mode3_fixture.h"
#include "terrain_fixture.h"
#include "vehicle/player_input.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void hold_up(engine::World& world, bool held) {
    world.input().set_axis(vehicle::PlayerInput::kThrottleAxis, held ? 1.0f : 0.0f);
}

// One level's scene, loaded and started, whichever mode it is.
struct Level {
    std::function<engine::World&()> world;
    std::function<kit::LevelEvents&()> level;
    std::shared_ptr<void> keep;  // the fixture
};

template <class Fixture, class... Args>
Level open(const std::function<void(Fixture&)>& load, Args... args) {
    auto f = std::make_shared<Fixture>(args...);
    load(*f);
    return {[f]() -> engine::World& { return f->world; },
            [f]() -> kit::LevelEvents& { return f->g(); }, f};
}

struct Row {
    const char* what;
    std::function<Level()> open;
    double longest_intro;  // s of game time until the level hands the bus over
};

const Row kRows[] = {
    {"Mode 1 level 1: the introduction",
     [] { return open<content_test::Mode1Fixture>([](auto& f) { f.load(); }, 0); }, 20},
    {"Mode 2 level 1: the cut-scenes",
     [] { return open<content_test::Mode2Fixture>([](auto& f) { f.start(); }, 0); }, 60},
    {"Mode 3 level 1: the instruction panel",
     [] {
         return open<content_test::Mode3Fixture>(
             [](auto& f) {
                 f.load();
                 f.world.run_for(3.0, kFrame);  // reading, Up held
                 f.press("Start Driving");
             },
             0);
     },
     5},
    {"MOde_Raxo level 2: the introduction",
     [] { return open<content_test::GameplayFixture>([](auto& f) { f.load(); }, 1); }, 40},
    {"SampleScene terrain level 1: the 30 s introduction",
     [] { return open<content_test::TerrainFixture>([](auto& f) { f.load(); }, 0); }, 40},
};

struct Handover {
    double handed_over = -1;  // game time, from the scene's start
    engine::Vec3 at{};        // the bus when it was handed over
    bool failed = false;
};

// Plays the level to the moment it hands the bus over, with Up held throughout or
// not at all.
Handover play_to_handover(const Row& row, bool up) {
    Level l = row.open();
    engine::World& w = l.world();
    Handover r;
    const double start = w.time().time();
    hold_up(w, up);
    const bool handed = w.run_until([&] { return l.level().driving(); }, row.longest_intro, kFrame);
    const engine::Object* fail = l.level().fail_panel();
    r.failed = fail && fail->active_in_hierarchy();
    if (!handed) return r;
    r.handed_over = w.time().time() - start;
    r.at = l.level().bus().transform().position();
    return r;
}

TEST(PlayerHands, UpHeldThroughTheLevelsOwnScenesChangesNothingThere) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        const Handover still = play_to_handover(row, false);
        const Handover held = play_to_handover(row, true);
        ASSERT_GE(still.handed_over, 0) << "the level never handed the bus over";
        EXPECT_FALSE(held.failed);
        EXPECT_NEAR(held.handed_over, still.handed_over, 2 * kFrame);
        EXPECT_LT(distance(held.at, still.at), 0.3f) << "the key moved the bus before handover";
    }
}

TEST(PlayerHands, OnceHandedOverTheSameKeyDrives) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        Level l = row.open();
        engine::World& w = l.world();
        ASSERT_TRUE(w.run_until([&] { return l.level().driving(); }, row.longest_intro, kFrame));
        const engine::Vec3 from = l.level().bus().transform().position();
        hold_up(w, true);
        w.run_for(3.0, kFrame);
        EXPECT_GT(distance(l.level().bus().transform().position(), from), 2.0f);
    }
}

// A stop holds the bus by its drag; Up held there moves it no further than the
// stop's own settling does.
TEST(PlayerHands, AStopHoldsTheBusAgainstUpHeld) {
    const auto drift = [](bool up) {
        content_test::TerrainFixture f(2);
        f.load();
        hold_up(f.world, up);
        const double t0 =
            f.touch(f.in_level("Stop 3levelp"), [&] { return f.body().drag() > 4.0f; });
        const engine::Vec3 held_at = f.bus().transform().position();
        f.run_to(t0, 3.0);
        return distance(f.bus().transform().position(), held_at);
    };
    EXPECT_LT(drift(true), drift(false) + 0.1f);
}

// Mode 1's pause runs the level on for 7 s under its cover: the key does not
// drive under it, nor under the pause panel.
TEST(PlayerHands, UnderThePauseCoverUpDrivesNothing) {
    content_test::Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.g().GamePuased_BUSS();
    const engine::Vec3 from = f.bus().transform().position();
    hold_up(f.world, true);
    f.world.run_for(7.0, kFrame);
    EXPECT_LT(distance(f.bus().transform().position(), from), 0.3f);
    f.g().RESUMEBSS();
    f.world.run_for(11.0, kFrame);  // the resume's cover is gone for 4 s
    EXPECT_GT(distance(f.bus().transform().position(), from), 2.0f) << "the key drives again";
}

}  // namespace
