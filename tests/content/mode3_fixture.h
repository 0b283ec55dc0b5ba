#pragma once
// The real Mode 3 scene ("MOde3") from the game's content, on the virtual clock,
// with the level and bus a test chooses. A test drives the bus by putting it into
// the level's tagged volumes and presses the HUD's buttons by name.

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_levels/game_play_m3.h"
#include "game/bus_levels/player_m3.h"
#include "game/services/saved_keys.h"
#include "level_fixture.h"

namespace content_test {

class Mode3Fixture : public LevelFixture<GamePlay_M3> {
public:
    explicit Mode3Fixture(int level, int bus = 0) : LevelFixture(kMode3, level, bus) {}

    void load() {
        open_scene();   // the scene switches at the end of this frame
        world.step(0);  // and starts in this one, at the same game time
    }

    Player_M3& player() { return *bus().get_component<Player_M3>(); }
    engine::Object& other(int i) { return *g().Others_M3.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().PanelsM3.at(static_cast<std::size_t>(i)); }
    engine::Object& level_root() { return *g().Levels_M3.at(static_cast<std::size_t>(level_no())); }
    int key(const SavedKey<int>& k) { return k.get(world.prefs()); }
    bool signal_on(int other_index) {
        return other(other_index).get_component<engine::Animator>()->get_bool("signalon");
    }

    // The `nth` volume (0-based) of the level tagged `tag`, in driving order.
    engine::Object& volume(const std::string& tag, int nth = 0) {
        engine::Object* found = nullptr;
        int seen = 0;
        for (std::size_t i = 0; i < level_root().child_count() && !found; ++i) {
            engine::Object& c = level_root().child(i);
            if (c.compare_tag(tag) && seen++ == nth) found = &c;
        }
        EXPECT_TRUE(found) << "no volume " << nth << " tagged " << tag;
        return *found;
    }

    // Closes the instruction panel as a player does; the HUD is up 0.8 s later.
    void until_driving() {
        world.run_for(1.0);
        ASSERT_TRUE(press("Start Driving"));
        ASSERT_TRUE(world.run_until([&] { return g().driving(); }, 2.0, kFrame));
    }

    bool press(const std::string& button) {
        engine::Button* b = engine::find_button(world, button);
        return b && b->click();
    }

    // Puts the bus into a volume and steps until the volume reacted (its collider
    // goes off), at most 1 s.
    void enter(engine::Object& v) {
        place_in(v);
        auto* box = v.get_component<engine::BoxCollider>();
        ASSERT_TRUE(box);
        if (!box->enabled()) {  // already spent: a frame for the contact that never comes
            world.run_for(0.1, kFrame);
            return;
        }
        ASSERT_TRUE(world.run_until([&] { return !box->enabled(); }, 1.0, kFrame))
            << v.name() << " did not react";
    }
    void enter(const std::string& tag, int nth = 0) { enter(volume(tag, nth)); }
};

}  // namespace content_test
