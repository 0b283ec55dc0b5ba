#pragma once
// The real Mode 1 scene ("GamePlayBus") from the game's content, on the virtual
// clock, with the level and bus a test chooses.

#include <functional>
#include <string>

#include "game/bus_levels/game_playe_busss.h"
#include "level_fixture.h"

namespace content_test {

class Mode1Fixture : public LevelFixture<GamePlayeBusss> {
public:
    explicit Mode1Fixture(int level, int bus = 0) : LevelFixture(kMode1, level, bus) {}

    void load() { open_scene(); }

    engine::Object& asset(int i) { return *g().AssetsBus.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().Panels.at(static_cast<std::size_t>(i)); }
    engine::Object& level_root() { return *g().LevelsBus.at(static_cast<std::size_t>(level_no())); }
    engine::Object& in_level(const std::string& name) { return below(level_root(), name); }

    // Runs through the loading panel and the start view / introduction.
    void until_driving() {
        ASSERT_TRUE(world.run_until([&] { return asset(9).active_in_hierarchy(); }, 20.0));
    }

    void drive_into(engine::Object& volume) { place_in(volume); }
    // Steps frames until the contact began (a sequence of the bus started), at
    // most 1 s.
    void step_until_contact(const std::function<bool()>& began) {
        ASSERT_TRUE(world.run_until(began, 1.0, kFrame));
    }
};

}  // namespace content_test
