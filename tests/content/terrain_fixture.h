#pragma once
// The real "SampleScene terrain" scene from the game's content, on the virtual
// clock, with the pick-up level a test chooses. No ad manager: the ad calls go
// nowhere, as in a scene opened on its own, and every wait is exact.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "content/content.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/second_campaign/gameplay2.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/player_2.h"

namespace content_test {

class TerrainFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TerrainFixture(int level) {
        LevelSelection_2::LevelNo = level;
        content::register_scenes(world.scenes(), content::default_content_paths());
    }

    // Loads the scene; when it returns, the level has started (at `started`).
    void load() {
        world.scenes().load("SampleScene terrain");
        world.step(0);
        ASSERT_TRUE(controller()) << "the SampleScene terrain scene did not load";
        ASSERT_TRUE(world.run_until([&] { return bus().active_self(); }, 1.0, kFrame));
        started = world.time().time();
    }

    Gameplay2* controller() {
        engine::Object* o = world.find_object("GameController");
        return o ? o->get_component<Gameplay2>() : nullptr;
    }
    Gameplay2& g() { return *controller(); }
    engine::Object& bus() { return g().Player[0]; }
    Player_2& handler() { return *bus().get_component<Player_2>(); }
    engine::RigidBody& body() { return *bus().get_component<engine::RigidBody>(); }
    engine::Animator& door() {
        engine::Object* o = &bus().child(Player_2::kDoorChild);
        for (int i = 0; i < Player_2::kDoorDepth; ++i) o = &o->child(0);
        return *o->get_component<engine::Animator>();
    }
    engine::Object& level_root() { return g().levels[LevelSelection_2::LevelNo]; }
    engine::Object& in_level(const std::string& name) {
        engine::Object* o = level_root().find_descendant(name);
        EXPECT_TRUE(o) << name;
        if (!o) throw std::runtime_error("no " + name + " in the level");
        return *o;
    }
    static bool shown(const engine::Object& o) { return o.active_in_hierarchy(); }

    // Puts the bus into a trigger volume at rest; the next physics step reports
    // the contact. Returns the time the contact began, stepping at most 1 s.
    double touch(engine::Object& volume, const std::function<bool()>& began) {
        bus().transform().set_position(volume.transform().position() + engine::Vec3{0, -0.9f, 0});
        bus().transform().set_rotation(volume.transform().rotation());
        body().set_velocity({});
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame)) << volume.name();
        return world.time().time();
    }
    // Runs the clock on to `seconds` after `from`.
    void run_to(double from, double seconds) {
        world.run_until([&] { return world.time().time() >= from + seconds; }, seconds + 1.0,
                        kFrame);
    }

    engine::LogCapture log;
    engine::World world;
    double started = 0;
};

}  // namespace content_test
