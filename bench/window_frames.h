#pragma once
// The measured frames of a window bench: the front end opened on `world` with
// `options` (no vsync, no frame cap, no sound, a fixed 60 Hz step), 30 frames to
// build the font atlas and caches, then one frame per benchmark iteration with
// `before_frame` run ahead of each (a bot's tick). Gives the measured frames'
// summary, or nothing when no window opens (the state then says why).

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "desktop/frontend.h"
#include "engine/world.h"

namespace bench {

inline std::optional<desktop::FrameSummary> measure_window_frames(
    benchmark::State& state, engine::World& world, desktop::FrontendOptions options,
    const std::function<void()>& before_frame = {}) {
    options.window.vsync = false;
    options.max_fps = 0;
    options.fixed_frame_seconds = 1.0 / 60;
    options.audio = false;
    desktop::Frontend frontend(world, options);
    std::string error;
    if (!frontend.open(error)) {
        state.SkipWithError(error.c_str());
        return std::nullopt;
    }
    for (int i = 0; i < 30; ++i) frontend.frame();
    frontend.stats().clear();
    for (auto _ : state) {
        if (before_frame) before_frame();
        frontend.frame();
    }
    const desktop::FrameSummary summary = frontend.stats().summary();
    frontend.close();
    return summary;
}

}  // namespace bench
