// Frame time of the levels in the window at 1280 x 720 (software rendering under
// Xvfb), with the game pinned to four cores: Mode 1 level 6 and the densest level
// of every mode (most traffic cars, then the longest road), each played by the bot
// from its scene's load through its result to the load that follows, saving to a
// real file as a player's run does, at each graphics quality (BM_LevelFrames/0 is
// low, /1 medium, /2 high). Game logic and drawing apart, median and 99th
// percentile of every frame, and the draw calls and triangles a frame (which do
// not move with the machine); low is judged on the 99th percentile of the whole
// frame, the others are what they cost.
// BM_QualityCost plays Mode 1 level 6 at low, low drawn at full resolution, medium
// and high in turn (BM_QualityCost/1: A B C D; /2: twice), and prints each one's
// frame against low's in the same run.
// BM_SavesOffTheFrame plays Mode 1 level 6 saving to a real file and keeping its
// progress in memory only, in turn (A B A B): the saves' writes must not show in
// the frame p99. Needs a display; starts its own Xvfb.

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/desktop/virtual_display.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "content/level_data.h"
#include "desktop/frontend.h"
#include "desktop/render_quality.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
#include "ratio.h"

namespace {

constexpr int kCores = 4;
// A level that has not ended by then has stalled: the bench says so.
constexpr int kMaxFrames = 60 * 600;
// Frames after the level's own scene gave way, so the next load is measured.
constexpr int kFramesAfterLeaving = 30;

struct LevelRun {
    const autoplay::LevelMode* mode;
    int level;  // 0-based
};

// Keeps the run on the first kCores processors it may use, as `taskset` would:
// the renderer's threads, started later, inherit it.
bool pin_to_cores(int cores) {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &pinned);
        ++taken;
    }
    return taken == cores && sched_setaffinity(0, sizeof pinned, &pinned) == 0;
}

// The level with the most traffic cars, then the longest road.
int densest_level(const autoplay::LevelMode& mode, const content::ContentPaths& paths) {
    std::string error;
    const auto layout = content::load_mode_layout(paths.level_file(mode.level_file), error);
    if (!layout || layout->levels.empty()) return 0;
    const auto& levels = layout->levels;
    const auto denser = [](const content::LevelLayout& a, const content::LevelLayout& b) {
        if (a.traffic.size() != b.traffic.size()) return a.traffic.size() < b.traffic.size();
        return a.road.size() < b.road.size();
    };
    return static_cast<int>(std::max_element(levels.begin(), levels.end(), denser) -
                            levels.begin());
}

std::vector<LevelRun> levels_to_measure(const content::ContentPaths& paths) {
    std::vector<LevelRun> runs{{&autoplay::kMode1Levels, 5}};
    for (const autoplay::LevelMode* mode : autoplay::level_modes()) {
        const int level = densest_level(*mode, paths);
        if (mode == &autoplay::kMode1Levels && level == 5) continue;
        runs.push_back({mode, level});
    }
    return runs;
}

struct Measured {
    std::vector<double> logic, draw, total, draw_calls, triangles;
    bool ended = false;
};

double median(const std::vector<double>& v) {
    return desktop::percentile(v, 0.5);
}
double p99(const std::vector<double>& v) {
    return desktop::percentile(v, 0.99);
}

Measured play_in_window(const LevelRun& run, const content::ContentPaths& paths,
                        const std::filesystem::path& save, const desktop::RenderQuality& quality,
                        std::string& error) {
    Measured m;
    engine::LogCapture quiet;
    engine::World world;
    if (!save.empty()) world.prefs().open(save);  // else memory only: no file, no write
    content::register_scenes(world.scenes(), paths);
    *run.mode->level_no = run.level;
    Garage::_index = 0;
    world.scenes().load(run.mode->scene);
    autoplay::Autoplay bot(world, paths, true);
    bot.add_player(std::make_unique<autoplay::LevelPlayer>(*run.mode, paths));
    desktop::FrontendOptions o;
    o.window.vsync = false;
    o.max_fps = 0;
    o.fixed_frame_seconds = 1.0 / 60;
    o.audio = false;
    o.graphics = quality;
    desktop::Frontend frontend(world, o);
    if (!frontend.open(error)) return m;
    int after_leaving = -1;
    for (int frame = 0; frame < kMaxFrames && after_leaving != 0; ++frame) {
        bot.tick();
        if (!frontend.frame()) break;
        const desktop::FrameTimes& t = frontend.stats().last();
        m.logic.push_back(t.logic_ms);
        m.draw.push_back(t.draw_ms);
        m.total.push_back(t.logic_ms + t.draw_ms);
        m.draw_calls.push_back(t.draw_calls);
        m.triangles.push_back(static_cast<double>(t.triangles));
        const bool left =
            *run.mode->level_no != run.level || world.scenes().active_name() != run.mode->scene;
        if (left && after_leaving < 0) after_leaving = kFramesAfterLeaving;
        if (after_leaving > 0) --after_leaving;
    }
    m.ended = after_leaving == 0;
    frontend.close();
    return m;
}

desktop::GraphicsQuality quality_of(const benchmark::State& state) {
    return static_cast<desktop::GraphicsQuality>(state.range(0));
}

std::string describe(const Measured& m) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "%zu frames from its load to the next, %s; logic median %.3f ms, p99 %.3f ms; "
                  "draw median %.2f ms, p99 %.2f ms; frame median %.2f ms, p99 %.2f ms; draw "
                  "calls median %.0f, p99 %.0f; triangles median %.0f, p99 %.0f",
                  m.total.size(), m.ended ? "ended" : "DID NOT END", median(m.logic), p99(m.logic),
                  median(m.draw), p99(m.draw), median(m.total), p99(m.total), median(m.draw_calls),
                  p99(m.draw_calls), median(m.triangles), p99(m.triangles));
    return line;
}

std::filesystem::path bench_folder(const char* name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("busgame-" + std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_LevelFrames(benchmark::State& state) {
    const bool pinned = pin_to_cores(kCores);
    const auto paths = content::default_content_paths();
    const desktop::GraphicsQuality quality = quality_of(state);
    const std::string named(desktop::graphics_quality_name(quality));
    const std::filesystem::path folder = bench_folder("level-frame-bench");
    for (auto _ : state) {
        std::printf("game pinned to %d cores: %s; graphics %s\n", kCores,
                    pinned ? "yes" : "no (fewer allowed)", named.c_str());
        for (const LevelRun& run : levels_to_measure(paths)) {
            std::string error;
            const std::string label = std::string(run.mode->name) + " level " +
                                      std::to_string(run.level + 1) + " at " + named;
            std::filesystem::remove_all(folder / "prefs.json");
            const Measured m = play_in_window(run, paths, folder / "prefs.json",
                                              desktop::render_quality(quality), error);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
            std::printf("%s, 1280x720: %s\n", label.c_str(), describe(m).c_str());
            std::fflush(stdout);
            // A steady 60 Hz is a matter of the slow frames, not of the mean; it is
            // promised in software rendering at low.
            if (quality == desktop::GraphicsQuality::Low) {
                bench::goal(label + ", 1280x720 on 4 cores, frame p99 ms", p99(m.total),
                            bench::AtMost, 16.7);
            }
            bench::goal(label + " played to its end in the window", m.ended ? 1.0 : 0.0,
                        bench::AtLeast, 1.0);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// What each quality costs over low on the same level in the same sitting, and
// what low's smaller 3D picture saves: low drawn at the window's full size.
struct Look {
    const char* name;
    desktop::RenderQuality quality;
};

std::vector<Look> looks_to_compare() {
    desktop::RenderQuality full = desktop::render_quality(desktop::GraphicsQuality::Low);
    full.render_scale = 1.0f;
    return {{"low", desktop::render_quality(desktop::GraphicsQuality::Low)},
            {"low at full resolution", full},
            {"medium", desktop::render_quality(desktop::GraphicsQuality::Medium)},
            {"high", desktop::render_quality(desktop::GraphicsQuality::High)}};
}

void BM_QualityCost(benchmark::State& state) {
    const bool pinned = pin_to_cores(kCores);
    const auto paths = content::default_content_paths();
    const std::filesystem::path folder = bench_folder("quality-cost-bench");
    const LevelRun run{&autoplay::kMode1Levels, 5};
    const std::vector<Look> looks = looks_to_compare();
    const auto rounds = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::printf("game pinned to %d cores: %s\n", kCores, pinned ? "yes" : "no (fewer allowed)");
        std::vector<std::vector<double>> medians(looks.size()), p99s(looks.size());
        for (std::size_t round = 0; round < rounds; ++round) {
            for (std::size_t q = 0; q < looks.size(); ++q) {
                std::string error;
                std::filesystem::remove_all(folder / "prefs.json");
                const Measured m =
                    play_in_window(run, paths, folder / "prefs.json", looks[q].quality, error);
                if (!error.empty()) {
                    state.SkipWithError(error.c_str());
                    return;
                }
                std::printf("Mode 1 level 6 at %s: %s\n", looks[q].name, describe(m).c_str());
                std::fflush(stdout);
                medians[q].push_back(median(m.total));
                p99s[q].push_back(p99(m.total));
            }
        }
        const auto mean = [](const std::vector<double>& v) {
            double sum = 0;
            for (const double x : v) sum += x;
            return sum / static_cast<double>(v.size());
        };
        for (std::size_t q = 0; q < looks.size(); ++q) {
            std::printf(
                "Mode 1 level 6 at %s: frame median %.2f ms (%.2fx low's), p99 %.2f ms (%.2fx "
                "low's), mean of %zu runs each\n",
                looks[q].name, mean(medians[q]), mean(medians[q]) / mean(medians[0]), mean(p99s[q]),
                mean(p99s[q]) / mean(p99s[0]), rounds);
        }
    }
    std::filesystem::remove_all(folder);
}
// Rounds of the four looks in turn: /1 is A B C D, /2 A B C D A B C D.
BENCHMARK(BM_QualityCost)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SavesOffTheFrame(benchmark::State& state) {
    const bool pinned = pin_to_cores(kCores);
    const auto paths = content::default_content_paths();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("busgame-saves-frame-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const LevelRun run{&autoplay::kMode1Levels, 5};
    for (auto _ : state) {
        std::printf("game pinned to %d cores: %s\n", kCores, pinned ? "yes" : "no (fewer allowed)");
        std::vector<double> with_saves, without;
        std::vector<double> logic_with, logic_without;
        for (int round = 0; round < 4; ++round) {
            const bool saving = round % 2 == 0;
            std::string error;
            // A fresh save each time, so every run makes the same saves.
            std::filesystem::remove_all(folder / "prefs.json");
            const Measured m =
                play_in_window(run, paths, saving ? folder / "prefs.json" : "",
                               desktop::render_quality(desktop::GraphicsQuality::Low), error);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            std::printf("Mode 1 level 6 %s: %zu frames, frame p99 %.2f ms, logic p99 %.3f ms\n",
                        saving ? "saving to a file" : "in memory only", m.total.size(),
                        p99(m.total), p99(m.logic));
            (saving ? with_saves : without).push_back(p99(m.total));
            (saving ? logic_with : logic_without).push_back(p99(m.logic));
        }
        const auto mean = [](const std::vector<double>& v) { return (v[0] + v[1]) / 2; };
        std::printf(
            "Mode 1 level 6, frame p99 saving to a file %.2f ms against in memory only %.2f ms "
            "(logic p99 %.3f against %.3f ms), mean of two runs each\n",
            mean(with_saves), mean(without), mean(logic_with), mean(logic_without));
        bench::goal("frame p99 with saves less frame p99 without, ms",
                    mean(with_saves) - mean(without), bench::AtMost, 1.0);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavesOffTheFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) {
        std::printf("level_frame_bench: skipped, %s\n", display.reason().c_str());
        return 0;
    }
    bench::compares("level_frame_bench",
                    "Mode 1 level 6 and each mode's densest level in the window at 1280x720 in "
                    "software GL on four cores, load to load with saves, logic and drawing apart, "
                    "at graphics low, medium and high, low judged on the frame's 99th percentile "
                    "against 16.7 ms; Mode 1 level 6 at low at full resolution, medium and high "
                    "against low, A B C D in turn; "
                    "and Mode 1 level 6 at low saving to a file against in memory only, A B A B, "
                    "judged on the p99 difference against 1 ms");
    // The goal: a steady 60 Hz (16.7 ms a frame at the 99th percentile), drawn in
    // software on four cores.
    return bench::run(argc, argv, {});
}
