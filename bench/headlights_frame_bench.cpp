// What a pair of headlights costs a frame of the window front end: the demo scene
// at 1280 x 720 with two spot lights on the road in view (the most the renderer
// lights at once), against the same scene unlit, in the same run. Drawn in
// software under Xvfb, where every shaded pixel is paid for; the goal keeps the
// lamps a small share of the frame.

#include <cstdio>

#include "../tests/desktop/demo_scene.h"
#include "../tests/desktop/virtual_display.h"
#include "desktop/frontend.h"
#include "engine/render/spot_light.h"
#include "ratio.h"
#include "window_frames.h"

namespace {

constexpr int kFrames = 400;

void run_frames(benchmark::State& state, bool lamps) {
    desktop_demo::DemoGame game(true);
    game.state.show_ad_on_click = false;
    if (lamps) {
        engine::Scene& scene = *game.world.scenes().active();
        for (const float x : {1.5f, 4.5f}) {
            engine::Object& beam = scene.create("Headlight Beam");
            beam.transform().set_position({x, 0.9f, -6});
            beam.transform().set_rotation(engine::Quat::look_rotation(engine::Vec3{0, -0.06f, 1}));
            auto& light = beam.add_component<engine::SpotLight>();
            light.intensity = 2.2f;
            light.range = 40;
        }
    }
    const auto frames =
        bench::measure_window_frames(state, game.world, desktop_demo::demo_frontend_options());
    if (!frames) return;
    const desktop::FrameSummary& s = *frames;
    state.counters["draw_p50_ms"] = s.draw_median;
    std::printf("%s: draw median %.2f ms, p99 %.2f ms; frame median %.2f ms\n",
                lamps ? "two headlights" : "no lamps", s.draw_median, s.draw_p99, s.total_median);
}

void BM_DemoFrameNoLamps(benchmark::State& state) {
    run_frames(state, false);
}
BENCHMARK(BM_DemoFrameNoLamps)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_DemoFrameTwoHeadlights(benchmark::State& state) {
    run_frames(state, true);
}
BENCHMARK(BM_DemoFrameTwoHeadlights)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) {
        std::printf("headlights_frame_bench: skipped, %s\n", display.reason().c_str());
        return 0;
    }
    bench::compares("headlights_frame_bench",
                    "a software-drawn frame of the demo scene with two headlights against the "
                    "same scene unlit");
    return bench::run(
        argc, argv,
        {{"BM_DemoFrameTwoHeadlights/iterations:400", "BM_DemoFrameNoLamps/iterations:400", 1.25}});
}
