// The headless game, as `busgame --headless --autoplay` plays it, each run saving
// to a prefs file of its own on disk as the game does:
// - the ten Mode 1 levels from the level scene, and each level's own rate;
// - the ten Mode 2 levels from theirs (three introductions, one sped up);
// - a new player's whole journey from the first scene (menus, every Mode 1
//   level, a bought bus, one more level);
// each printed as game seconds per wall second (real time is the baseline).
// And the frames of a whole Mode 1 level (level 6, from its loading panel to its
// completion, at 60 Hz, so that some frames step the physics and some do not)
// against the time Bullet's own stepSimulation takes inside those same frames,
// headless like the rest: the world does not present (engine/world.h), as
// nothing draws it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/temp_dir.h"
#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/services/cross_scene.h"
#include "ratio.h"

// Under callgrind (scripts/profile frame-ir) only the measured frames are
// counted, not the level's building and its first 45 s.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The game with the bot a headless run gets for `start_scene`: like the headless
// program's, its world does not present (nothing draws it), so the picture's own
// work (the drawn wheels, the camera's eye, walking figures) is skipped.
struct Game {
    engine::LogCapture quiet;
    engine::World world;
    content::ContentPaths paths = content::default_content_paths();
    std::unique_ptr<ads_sdk::MobileAds> sdk;
    std::unique_ptr<autoplay::Autoplay> bot;

    Game(const std::string& start_scene, int level, const std::filesystem::path& prefs = {}) {
        LevelSelectionBusSimu::LevelNo = level;
        Garage::_index = 0;
        world.set_presents(false);
        if (!prefs.empty()) world.prefs().open(prefs);
        content::register_scenes(world.scenes(), paths);
        sdk = std::make_unique<ads_sdk::MobileAds>(world, ads_sdk::NetworkConfig{});
        world.scenes().load(start_scene);
        bot = autoplay::make_bot(world, paths, true, start_scene);
    }
    void frame(double dt) {
        bot->tick();
        world.step(dt);
    }
    // Plays to the bot's end as the headless run does; false if it gave up.
    bool play() {
        constexpr double kFrame = 1.0 / 60;
        while (!bot->done() && world.time().unscaled_time() < 36000) {
            const int before = bot->stats().levels_completed;
            frame(kFrame);
            if (bot->stats().levels_completed != before) on_level(world.time().unscaled_time());
        }
        return bot->succeeded();
    }
    std::function<void(double)> on_level = [](double) {};
};

void BM_AutoplayTenModeOneLevels(benchmark::State& state) {
    double game_seconds = 0, wall_seconds = 0;
    std::vector<double> slowest(10, 1e300);  // per level, the lowest rate of the runs
    for (auto _ : state) {
        state.PauseTiming();
        test_support::TempDir dir("autoplay-bench");
        state.ResumeTiming();
        Game g(content::kMode1Scene, 0, dir.path() / "prefs.json");
        std::vector<double> level_game, level_wall;
        const auto start = Clock::now();
        g.on_level = [&](double game) {
            level_game.push_back(game);
            level_wall.push_back(seconds_since(start));
        };
        const bool finished = g.play();
        wall_seconds += seconds_since(start);
        game_seconds += g.world.time().unscaled_time();
        if (!finished || level_game.size() != 10) {
            state.SkipWithError("the autoplay did not finish the ten levels");
            return;
        }
        for (std::size_t i = 0; i < 10; ++i) {
            const double game = level_game[i] - (i ? level_game[i - 1] : 0);
            const double wall = level_wall[i] - (i ? level_wall[i - 1] : 0);
            slowest[i] = std::min(slowest[i], game / wall);
        }
    }
    const double rate = game_seconds / wall_seconds;
    state.counters["game_s_per_wall_s"] = rate;
    std::printf("ten Mode 1 levels: %.0f s of game time in %.3f s wall: %.0fx real time\n",
                game_seconds, wall_seconds, rate);
    std::printf("  each level (game s per wall s, the lowest of the runs):");
    for (std::size_t i = 0; i < 10; ++i) std::printf(" %zu: %.0fx", i + 1, slowest[i]);
    std::printf("\n");
    bench::goal("ten Mode 1 levels, game s per wall s", rate, bench::AtLeast, 2000);
    bench::goal("slowest Mode 1 level, game s per wall s",
                *std::min_element(slowest.begin(), slowest.end()), bench::AtLeast, 1200);
}
BENCHMARK(BM_AutoplayTenModeOneLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoplayTenModeTwoLevels(benchmark::State& state) {
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        cross_scene::mode2_level = 0;
        state.PauseTiming();
        test_support::TempDir dir("autoplay-bench");
        state.ResumeTiming();
        Game g(content::kMode2Scene, 0, dir.path() / "prefs.json");
        const auto start = Clock::now();
        const bool finished = g.play();
        wall_seconds += seconds_since(start);
        game_seconds += g.world.time().unscaled_time();
        if (!finished || g.bot->stats().levels_completed != 10) {
            state.SkipWithError("the autoplay did not finish the ten Mode 2 levels");
            return;
        }
    }
    const double rate = game_seconds / wall_seconds;
    state.counters["game_s_per_wall_s"] = rate;
    std::printf("ten Mode 2 levels: %.0f s of game time in %.3f s wall: %.0fx real time\n",
                game_seconds, wall_seconds, rate);
    bench::goal("ten Mode 2 levels, game s per wall s", rate, bench::AtLeast, 2000);
}
BENCHMARK(BM_AutoplayTenModeTwoLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoplayNewPlayerJourney(benchmark::State& state) {
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::TempDir dir("autoplay-bench");
        state.ResumeTiming();
        Game g("PrivacyPolicy", 0, dir.path() / "prefs.json");
        const auto start = Clock::now();
        const bool finished = g.play();
        wall_seconds += seconds_since(start);
        game_seconds += g.world.time().unscaled_time();
        if (!finished) {
            state.SkipWithError("the journey did not reach its end");
            return;
        }
    }
    const double rate = game_seconds / wall_seconds;
    state.counters["game_s_per_wall_s"] = rate;
    std::printf("a new player's journey: %.0f s of game time in %.3f s wall: %.0fx real time\n",
                game_seconds, wall_seconds, rate);
    bench::goal("new player's journey, game s per wall s", rate, bench::AtLeast, 2000);
}
BENCHMARK(BM_AutoplayNewPlayerJourney)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 6 from its loading panel to its completion, at 60 Hz as a window runs it.
void BM_ModeOneLevelFrame(benchmark::State& state) {
    double frame_seconds = 0, bullet_seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::TempDir dir("autoplay-bench");
        state.ResumeTiming();
        Game g(content::kMode1Scene, 5, dir.path() / "prefs.json");
        g.frame(0);  // the scene loads at the end of this frame
        engine::PhysicsWorld& physics = engine::physics_world(g.world);
        physics.set_timing(true);
        const double bullet_before = physics.bullet_step_seconds();
        long level_frames = 0;
        const auto start = Clock::now();
        CALLGRIND_START_INSTRUMENTATION;
        while (g.bot->stats().levels_completed == 0 && level_frames < 60 * 600) {
            g.frame(1.0 / 60);
            ++level_frames;
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        frame_seconds += seconds_since(start);
        physics.set_timing(false);
        bullet_seconds += physics.bullet_step_seconds() - bullet_before;
        frames += level_frames;
        if (g.bot->stats().levels_completed == 0) {
            state.SkipWithError("the bot did not complete level 6 in ten minutes of game time");
            return;
        }
    }
    const double frame_us = frame_seconds / static_cast<double>(frames) * 1e6;
    const double bullet_us = bullet_seconds / static_cast<double>(frames) * 1e6;
    state.counters["frame_us"] = frame_us;
    state.counters["bullet_step_us"] = bullet_us;
    std::printf(
        "Mode 1 level 6, every 60 Hz frame of the level, headless (a world that does not "
        "present, as busgame --headless runs it: nothing draws, so the drawn wheels, the "
        "camera's eye and walking figures are skipped): %ld frames, %.2f us a frame, of which "
        "Bullet's stepSimulation %.2f us: %.3fx\n",
        frames / static_cast<long>(state.iterations()), frame_us, bullet_us, frame_us / bullet_us);
    bench::goal("level frame / Bullet's stepSimulation in it", frame_us / bullet_us, bench::AtMost,
                1.25);
    bench::goal("level frame, mean us", frame_us, bench::AtMost, 10);
}
BENCHMARK(BM_ModeOneLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::compares("autoplay_bench",
                    "the headless game on saves of its own (ten Mode 1 levels, ten Mode 2, a new "
                    "player's journey) in game seconds per wall second against real time, and "
                    "the frames of a whole Mode 1 level against Bullet's step inside them");
    return bench::run(argc, argv, {});
}
