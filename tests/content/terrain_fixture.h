#pragma once
// The real "SampleScene terrain" scene from the game's content, on the virtual
// clock, with the pick-up level a test chooses. No ad manager: the ad calls go
// nowhere, as in a scene opened on its own, and every wait is exact.

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "game/second_campaign/gameplay2.h"
#include "game/second_campaign/player_2.h"
#include "level_fixture.h"

namespace content_test {

class TerrainFixture : public LevelFixture<Gameplay2> {
public:
    explicit TerrainFixture(int level) : LevelFixture(kPickUp, level) {}

    // Loads the scene; when it returns, the level has started (at `started`).
    void load() {
        open_scene();
        ASSERT_TRUE(controller());
        ASSERT_TRUE(world.run_until([&] { return bus().active_self(); }, 1.0, kFrame));
        started = world.time().time();
    }

    Player_2& handler() { return *bus().get_component<Player_2>(); }
    engine::Animator& door() {
        engine::Object* o = &bus().child(Player_2::kDoorChild);
        for (int i = 0; i < Player_2::kDoorDepth; ++i) o = &o->child(0);
        return *o->get_component<engine::Animator>();
    }
    engine::Object& level_root() { return g().levels[level_no()]; }
    engine::Object& in_level(const std::string& name) { return below(level_root(), name); }

    // Puts the bus into a trigger volume at rest; the next physics step reports
    // the contact. Returns the time the contact began, stepping at most 1 s.
    double touch(engine::Object& volume, const std::function<bool()>& began) {
        place_in(volume);
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame)) << volume.name();
        return world.time().time();
    }
    // Runs the clock on to `seconds` after `from`.
    void run_to(double from, double seconds) {
        world.run_until([&] { return world.time().time() >= from + seconds; }, seconds + 1.0,
                        kFrame);
    }

    double started = 0;
};

}  // namespace content_test
