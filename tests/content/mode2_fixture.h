#pragma once
// The real Mode 2 scene ("GamePlayBusMode2") from the game's content, on the
// virtual clock, with the level and bus a test chooses. Times are measured from
// the level start (the first frame, when the controller starts).

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "game/bus_levels/game_playe_busss_mode2.h"
#include "level_fixture.h"

namespace content_test {

class Mode2Fixture : public LevelFixture<GamePlayeBusssMOde2> {
public:
    explicit Mode2Fixture(int level, int bus = 0,
                          content::ContentPaths paths = content::default_content_paths())
        : LevelFixture(kMode2, level, bus, std::move(paths)) {}

    // Loads the scene and runs its first frame: the level has started.
    void start() {
        open_scene();
        world.step(kFrame);
        started_at = world.time().unscaled_time();
    }
    // Runs on to `seconds` (unscaled) after the level start.
    void run_to(double seconds) { run_to_after(started_at, seconds); }

    engine::Object& data(int i) { return *g().DataM2.at(static_cast<std::size_t>(i)); }
    engine::Object& panel(int i) { return *g().PanelsM2.at(static_cast<std::size_t>(i)); }
    bool level_camera_on() { return data(2).get_component<engine::Camera>()->enabled(); }
    engine::Camera* main_camera() { return engine::Camera::main(world); }
    engine::Object& level_root() { return *g().LevelsM2.at(static_cast<std::size_t>(level_no())); }
    engine::Object& in_level(const std::string& name) { return below(level_root(), name); }

    // Puts the bus into a trigger volume and steps until `began` (a contact's
    // first step) holds, at most 1 s; returns the time of the contact.
    double touch(engine::Object& volume, const std::function<bool()>& began) {
        place_in(volume);
        EXPECT_TRUE(world.run_until(began, 1.0, kFrame)) << "no contact with " << volume.name();
        return world.time().unscaled_time();
    }
    // Runs on to `seconds` after `from` (an unscaled time).
    void run_to_after(double from, double seconds) {
        const double rest = from + seconds - world.time().unscaled_time();
        if (rest > 0) world.run_for(rest, kFrame);
    }

    double started_at = 0;
};

}  // namespace content_test
