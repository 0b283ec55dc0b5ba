// Loading a Mode 1 level ("GamePlayBus" with level 6 chosen, as the loading panel
// loads it): the scene as it is built now, the chosen level and what every level
// shares, against the same scene built with all ten levels, as it was built
// before, in the same run. A load is the whole of it: the builder, the scene going
// live (components created and started) and the old scene's teardown.

#include <cstdio>
#include <string>

#include "content/content.h"
#include "content/scenes/mode1_scene.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "ratio.h"

namespace {

constexpr int kChosenLevel = 5;

void load_mode1(benchmark::State& state, content::LevelScope scope) {
    engine::LogCapture quiet;
    engine::World world;
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    world.scenes().register_builder(content::kMode1Scene, [paths, scope](engine::Scene& s) {
        return content::build_mode1_scene(s, paths, scope);
    });
    LevelSelectionBusSimu::LevelNo = kChosenLevel;
    Garage::_index = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        world.scenes().load(content::kMode1Scene);
        world.step(0);
        objects = world.scenes().active()->object_count();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_LoadModeOneChosenLevel(benchmark::State& state) {
    load_mode1(state, content::LevelScope::chosen);
}
void BM_LoadModeOneEveryLevel(benchmark::State& state) {
    load_mode1(state, content::LevelScope::every);
}
BENCHMARK(BM_LoadModeOneChosenLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModeOneEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::compares("level_load_bench",
                    "a Mode 1 level load (level 6) building only the chosen level, against "
                    "the same load building all ten levels");
    // The goal: a level loads in at most a fifth of the time all ten took.
    return bench::run(argc, argv, {{"BM_LoadModeOneChosenLevel", "BM_LoadModeOneEveryLevel", 0.2}});
}
