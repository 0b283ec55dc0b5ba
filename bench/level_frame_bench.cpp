// Frame time of a Mode 1 level in the window at 1280 x 720 (software rendering
// under Xvfb): game logic and drawing apart, median and 99th percentile, while the
// bot drives level 6 through its traffic; judged on the 99th percentile of the
// whole frame. Needs a display; starts its own Xvfb.

#include <cstdio>
#include <memory>

#include "../tests/desktop/virtual_display.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "desktop/frontend.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "ratio.h"

namespace {

constexpr int kFrames = 900;

void BM_ModeOneLevelFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    LevelSelectionBusSimu::LevelNo = 5;
    Garage::_index = 0;
    world.scenes().load("GamePlayBus");
    autoplay::Autoplay bot(world, paths, true);
    bot.add_player(std::make_unique<autoplay::LevelPlayer>(autoplay::kMode1Levels, paths));
    // Headless up to the moment the bus drives on after the stop.
    for (int i = 0; i < 60 * 40; ++i) {
        bot.tick();
        world.step(1.0 / 60);
    }
    desktop::FrontendOptions o;
    o.window.vsync = false;
    o.max_fps = 0;
    o.fixed_frame_seconds = 1.0 / 60;
    o.audio = false;
    desktop::Frontend frontend(world, o);
    std::string error;
    if (!frontend.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) frontend.frame();  // font atlas and caches
    frontend.stats().clear();
    for (auto _ : state) {
        bot.tick();
        frontend.frame();
    }
    const desktop::FrameSummary s = frontend.stats().summary();
    state.counters["logic_p50_ms"] = s.logic_median;
    state.counters["logic_p99_ms"] = s.logic_p99;
    state.counters["draw_p50_ms"] = s.draw_median;
    state.counters["draw_p99_ms"] = s.draw_p99;
    std::printf(
        "Mode 1 level 6 at 1280x720: %zu frames; logic median %.3f ms, p99 %.3f ms; draw median "
        "%.2f ms, p99 %.2f ms; total median %.2f ms, p99 %.2f ms\n",
        s.frames, s.logic_median, s.logic_p99, s.draw_median, s.draw_p99, s.total_median,
        s.total_p99);
    // A steady 60 Hz is a matter of the slow frames, not of the mean.
    bench::goal("Mode 1 level 6 at 1280x720, frame p99 ms", s.total_p99, bench::AtMost, 16.7);
    frontend.close();
}
BENCHMARK(BM_ModeOneLevelFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) {
        std::printf("level_frame_bench: skipped, %s\n", display.reason().c_str());
        return 0;
    }
    bench::compares("level_frame_bench",
                    "Mode 1 level 6 in the window at 1280x720 in software GL, logic and drawing "
                    "apart, judged on the frame's 99th percentile against 16.7 ms");
    // The goal: a steady 60 Hz (16.7 ms a frame at the 99th percentile), drawn in
    // software.
    return bench::run(argc, argv, {});
}
