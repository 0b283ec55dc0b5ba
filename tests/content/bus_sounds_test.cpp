// The bus's own sounds follow what the bus does: the reverse beeper its gear,
// the door's cylinder its animator, the relay its dashboard's lamps, and all of
// them the game's sound volume. In a world nobody hears they stay off.

#include "content/sounds/bus_sound_rig.h"

#include <gtest/gtest.h>

#include "content/bus_model.h"
#include "content/sounds/sounds.h"
#include "engine/core/fixture.h"
#include "engine/engine.h"

namespace {

struct BusFixture : engine_test::SceneFixture {
    content::BusParts parts;
    // Neither pointer owns anything: both point into the scene the world has loaded.
    kit::BusSounds* sounds = nullptr;
    vehicle::Dashboard* dashboard = nullptr;

    // Whether the world is heard is settled, and the sounds installed, before the bus is built.
    // The builder has run by the time load returns, so the parts can be wired together and then
    // given one frame to start.
    explicit BusFixture(bool heard) {
        world.audio().heard = heard;
        content::install_sounds(world);
        load([&](engine::Scene& s) {
            parts = content::make_bus(s.create("Buses"), 0);
            parts.bus->set_active(true);
            dashboard = &s.create("Dashboard").add_component<vehicle::Dashboard>();
        });
        dashboard->set_vehicle(controller());
        sounds = find_sounds();
        world.step(1.0 / 60.0);  // start
    }
    vehicle::VehicleController* controller() {
        return parts.bus->get_component<vehicle::VehicleController>();
    }
    // Gives null when the bus carries no such component, so a test can assert on it.
    kit::BusSounds* find_sounds() {
        std::vector<kit::BusSounds*> out;
        parts.bus->get_components_in_children(out, true);
        return out.empty() ? nullptr : out.front();
    }
    void run(double seconds) { world.run_for(seconds); }
};

}  // namespace

TEST(BusSounds, TheReverseBeeperBeepsWhileTheBusIsInReverse) {
    BusFixture f(true);
    ASSERT_NE(f.sounds, nullptr);
    f.controller()->set_throttle(-1);
    f.run(0.1);
    EXPECT_TRUE(f.sounds->reverse->is_playing());
    f.controller()->set_throttle(1);
    f.run(0.1);
    EXPECT_FALSE(f.sounds->reverse->is_playing());
}

TEST(BusSounds, TheDoorIsHeardOpeningAndClosingWithItsAnimator) {
    BusFixture f(true);
    auto* door = f.parts.door->get_component<engine::Animator>();
    door->set_bool("open", true);
    f.run(0.05);
    EXPECT_TRUE(f.sounds->door_open->is_playing());
    EXPECT_FALSE(f.sounds->door_close->is_playing());
    // Gives the door time to open before it is told to close.
    f.run(1.5);
    door->set_bool("open", false);
    f.run(0.05);
    EXPECT_TRUE(f.sounds->door_close->is_playing());
}

TEST(BusSounds, TheRelayClicksAtEachEdgeOfTheLampAndOnlyThen) {
    BusFixture f(true);
    std::uint64_t ticks = 0;
    int edges = 0;
    // Read before the press, so the lamp's first lighting counts as an edge too.
    bool lit = f.dashboard->left_lamp_lit();  // off: the indicator is off
    f.dashboard->press_left();
    for (int frame = 0; frame < 240; ++frame) {
        f.run(1.0 / 60.0);
        // Adds one when the lamp differs from the frame before. At 1.25 Hz a blink lasts 0.8 s and
        // has two edges, so four seconds hold about ten; the bound of 8 leaves room for where the
        // blink starts and stops.
        edges += f.dashboard->left_lamp_lit() != lit;
        lit = f.dashboard->left_lamp_lit();
        // The count is cumulative, so the last reading is the total to hold against the edges.
        ticks = f.sounds->tick->play_count();
    }
    EXPECT_GE(edges, 8) << "four seconds of a 1.25 Hz blink";
    EXPECT_EQ(ticks, static_cast<std::uint64_t>(edges));
}

TEST(BusSounds, TheGamesSoundSwitchReachesTheWholeBus) {
    BusFixture f(true);
    f.controller()->set_engine_sound_volume(0);
    f.controller()->set_throttle(-1);
    f.run(0.1);
    // The bus is reversing here, so the beeper has cause to sound and its silence comes from the
    // volume.
    EXPECT_EQ(f.sounds->reverse->volume(), 0.0f);
    EXPECT_EQ(f.sounds->tyres->volume(), 0.0f);
}

TEST(BusSounds, AWorldNobodyHearsPaysNothingForThem) {
    BusFixture f(false);
    ASSERT_NE(f.sounds, nullptr);
    EXPECT_FALSE(f.sounds->is_active_and_enabled());
    // The same throttle starts the beeper in a world that is heard.
    f.controller()->set_throttle(-1);
    f.run(0.1);
    EXPECT_FALSE(f.sounds->reverse->is_playing());
}
