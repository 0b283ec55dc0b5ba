// Frame time of the window front end on the demo scene at 1280 x 720, game logic
// and drawing apart (median and 99th percentile as counters), against an empty
// scene's frame (clear, UI pass, swap) measured in the same run; judged on the
// 99th percentile of the demo's whole frame. Needs a display;
// it starts its own Xvfb (software rendering) when it can, and says so when not.

#include <cstdio>

#include "../tests/desktop/demo_scene.h"
#include "../tests/desktop/virtual_display.h"
#include "desktop/frontend.h"
#include "ratio.h"
#include "window_frames.h"

namespace {

constexpr int kFrames = 600;

void run_frames(benchmark::State& state, bool with_content) {
    desktop_demo::DemoGame game(with_content);
    game.state.show_ad_on_click = false;
    const auto frames =
        bench::measure_window_frames(state, game.world, desktop_demo::demo_frontend_options());
    if (!frames) return;
    const desktop::FrameSummary& s = *frames;
    state.counters["logic_p50_ms"] = s.logic_median;
    state.counters["logic_p99_ms"] = s.logic_p99;
    state.counters["draw_p50_ms"] = s.draw_median;
    state.counters["draw_p99_ms"] = s.draw_p99;
    state.counters["total_p99_ms"] = s.total_p99;
    std::printf(
        "%s: %zu frames; logic median %.3f ms, p99 %.3f ms; draw median %.2f ms, p99 %.2f ms; "
        "total median %.2f ms, p99 %.2f ms\n",
        with_content ? "demo scene" : "empty scene", s.frames, s.logic_median, s.logic_p99,
        s.draw_median, s.draw_p99, s.total_median, s.total_p99);
    if (with_content) {
        // A steady 60 Hz is a matter of the slow frames, not of the mean.
        bench::goal("demo scene at 1280x720, frame p99 ms", s.total_p99, bench::AtMost, 16.7);
    }
}

void BM_DemoFrame(benchmark::State& state) {
    run_frames(state, true);
}
BENCHMARK(BM_DemoFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    run_frames(state, false);
}
BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) {
        std::printf("window_frame_bench: skipped, %s\n", display.reason().c_str());
        return 0;
    }
    bench::compares("window_frame_bench",
                    "a demo scene's window frame at 1280x720 in software GL against an empty "
                    "scene's, judged on the 99th percentile");
    // The goal: a 60 Hz frame (16.7 ms at the 99th percentile) for the demo, drawn
    // in software.
    return bench::run(argc, argv,
                      {{"BM_DemoFrame/iterations:600", "BM_EmptyFrame/iterations:600", 0}});
}
