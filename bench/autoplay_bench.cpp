// The headless game: the autoplay of all ten Mode 1 levels and of all ten Mode 2
// levels, in game seconds per wall second; and one game frame of a level against a bare physics
// step of the same scene, both measured here.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "engine/engine.h"
#include "engine/physics_system.h"
#include "game/bus_frontend/garage.h"
#include "ratio.h"

namespace {

struct Game {
    engine::LogCapture quiet;
    engine::World world;
    content::ContentPaths paths = content::default_content_paths();
    std::unique_ptr<autoplay::Autoplay> bot;

    explicit Game(int level, const autoplay::LevelMode& mode = autoplay::kMode1Levels) {
        *mode.level_no = level;
        Garage::_index = 0;
        content::register_scenes(world.scenes(), paths);
        world.scenes().load(mode.scene);
        bot = std::make_unique<autoplay::Autoplay>(world, paths, true);
        bot->add_player(std::make_unique<autoplay::LevelPlayer>(mode, paths));
    }
    void frame(double dt) {
        bot->tick();
        world.step(dt);
    }
};

void autoplay_all_levels(benchmark::State& state, const autoplay::LevelMode& mode) {
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        Game g(0, mode);
        g.bot->set_goal(10, "Main");
        const auto start = std::chrono::steady_clock::now();
        while (!g.bot->done() && g.world.time().unscaled_time() < 4000) g.frame(1.0 / 60);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        if (!g.bot->done()) state.SkipWithError("the autoplay did not finish the ten levels");
        game_seconds += g.world.time().unscaled_time();
        wall_seconds += wall.count();
    }
    state.counters["game_s_per_wall_s"] = game_seconds / wall_seconds;
    std::printf(
        "autoplay %s: %.0f s of game time in %.2f s wall: %.0fx real time (goal >= 1000x)\n",
        mode.name, game_seconds, wall_seconds, game_seconds / wall_seconds);
}

void BM_AutoplayAllModeOneLevels(benchmark::State& state) {
    autoplay_all_levels(state, autoplay::kMode1Levels);
}
BENCHMARK(BM_AutoplayAllModeOneLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoplayAllModeTwoLevels(benchmark::State& state) {
    autoplay_all_levels(state, autoplay::kMode2Levels);
}
BENCHMARK(BM_AutoplayAllModeTwoLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// A level in full swing: level 6, 45 s in, the bus driving after the stop and the
// traffic moving. Each benchmark starts from its own copy of that moment and runs
// 30 s of game time, so both measure the same stretch of the level.
std::unique_ptr<Game> driving_level() {
    auto game = std::make_unique<Game>(5);
    for (int i = 0; i < 60 * 45; ++i) game->frame(1.0 / 60);
    return game;
}
constexpr int kFrames = 1500;  // 30 s of 0.02 s frames

// Frames of 0.02 s: each runs exactly one physics step, so the two are comparable.
void BM_GameFrame(benchmark::State& state) {
    auto g = driving_level();
    for (auto _ : state) g->frame(0.02);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_PhysicsStepOfTheSameScene(benchmark::State& state) {
    auto g = driving_level();
    engine::PhysicsSystem* physics = g->world.physics();
    for (auto _ : state) physics->step(0.02f);
}
BENCHMARK(BM_PhysicsStepOfTheSameScene)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(
        argc, argv,
        {{"BM_GameFrame/iterations:1500", "BM_PhysicsStepOfTheSameScene/iterations:1500", 1.3}});
}
