// What each graphics quality a player can choose costs a frame of the window
// front end: the demo scene at 1280 x 720 drawn at medium and at high, each
// against the same scene at low in the same run. Drawn in software under Xvfb,
// where every shaded pixel is paid for (high's 4x multisampling and 2048-texel
// shadow map above all: about 4x low's frame here); the goals keep the dearer
// levels within a few times the cheapest, so that low stays a real way out on a
// slow machine.

#include <cstdio>

#include "../tests/desktop/demo_scene.h"
#include "../tests/desktop/virtual_display.h"
#include "desktop/frontend.h"
#include "desktop/render_quality.h"
#include "ratio.h"
#include "window_frames.h"

namespace {

constexpr int kFrames = 300;

void run_frames(benchmark::State& state, desktop::GraphicsQuality level) {
    desktop_demo::DemoGame game(true);
    game.state.show_ad_on_click = false;
    desktop::FrontendOptions options = desktop_demo::demo_frontend_options();
    options.graphics = desktop::render_quality(level);
    const auto frames = bench::measure_window_frames(state, game.world, options);
    if (!frames) return;
    const desktop::FrameSummary& s = *frames;
    state.counters["draw_p50_ms"] = s.draw_median;
    std::printf("%s: draw median %.2f ms, p99 %.2f ms; frame median %.2f ms, p99 %.2f ms\n",
                std::string(desktop::graphics_quality_name(level)).c_str(), s.draw_median,
                s.draw_p99, s.total_median, s.total_p99);
}

void BM_QualityLow(benchmark::State& state) {
    run_frames(state, desktop::GraphicsQuality::Low);
}
BENCHMARK(BM_QualityLow)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_QualityMedium(benchmark::State& state) {
    run_frames(state, desktop::GraphicsQuality::Medium);
}
BENCHMARK(BM_QualityMedium)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_QualityHigh(benchmark::State& state) {
    run_frames(state, desktop::GraphicsQuality::High);
}
BENCHMARK(BM_QualityHigh)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) {
        std::printf("graphics_quality_bench: skipped, %s\n", display.reason().c_str());
        return 0;
    }
    bench::compares("graphics_quality_bench",
                    "a software-drawn frame of the demo scene at medium and at high quality "
                    "against the same scene at low");
    return bench::run(argc, argv,
                      {{"BM_QualityMedium/iterations:300", "BM_QualityLow/iterations:300", 2.0},
                       {"BM_QualityHigh/iterations:300", "BM_QualityLow/iterations:300", 5.0}});
}
