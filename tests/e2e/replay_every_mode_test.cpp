// A run kept with --record plays again with --replay to the same story, bit for
// bit, on every screen a run can start at: the chaos player's run from the first
// scene and from each level scene, and "main menu"; played headless and in a
// window. A replay that lost one of its events tells another story, so the
// story does tell runs apart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/game_run.h"
#include "app/input_run.h"
#include "app/options.h"
#include "app/replay/replay_file.h"
#include "app/windowed.h"
#include "content/content.h"
#include "desktop/lsan_options.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "game/services/cross_scene.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::string story;  // the run's "story: ..." line
    std::string out;
};

// What scenes hand each other lives as long as the process: each busgame run
// starts with it fresh, and so does each run here.
void fresh_process() {
    cross_scene::selected_bus = 0;
    cross_scene::mode1_level = 0;
    cross_scene::mode2_level = 0;
    cross_scene::mode3_level = 0;
    cross_scene::school_bus_level = 0;
    cross_scene::extra_mode_level = 0;
    cross_scene::terrain_level = 0;
    cross_scene::camera_view = 0;
}

Played play(const std::vector<std::string>& args) {
    fresh_process();
    const ParseResult parsed = parse_options(args);
    EXPECT_TRUE(parsed.options) << parsed.message;
    if (!parsed.options) return {};
    Played p;
    testing::internal::CaptureStdout();
    p.status = run_game(*parsed.options);
    p.out = testing::internal::GetCapturedStdout();
    const auto at = p.out.find("story: ");
    if (at != std::string::npos) p.story = p.out.substr(at, p.out.find('\n', at) - at);
    return p;
}

class Folder {
public:
    explicit Folder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("busgame-replay-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string operator/(const std::string& file) const { return (path_ / file).string(); }

private:
    fs::path path_;
};

// A chaos run kept in `replay`, starting at `scene` (empty: the first one).
Played record(const Folder& dir, const std::string& scene, const std::string& replay,
              const std::string& max_time = "45", const std::string& seed = "5") {
    std::vector<std::string> args{"--headless",          "--autoplay=chaos", "--seed",  seed,
                                  "--max-time",          max_time,           "--quiet", "--prefs",
                                  dir / "recorded.json", "--record",         replay};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return play(args);
}

TEST(Replay, EveryStartingScreensChaosRunPlaysAgainToTheSameStory) {
    engine::LogCapture quiet;
    for (const std::string scene : {"", "GamePlayBus", "GamePlayBusMode2", "MOde3", "MOde_Raxo",
                                    "SampleScene terrain", "main menu"}) {
        SCOPED_TRACE(scene.empty() ? std::string("the first scene") : scene);
        const Folder dir("mode");
        const std::string replay = dir / "run.replay";
        const Played first = record(dir, scene, replay);
        ASSERT_FALSE(first.story.empty()) << first.out;
        std::string error;
        const auto file = replay::ReplayFile::load(replay, error);
        ASSERT_TRUE(file) << error;
        EXPECT_GT(file->events.size(), 0u);
        const Played again =
            play({"--headless", "--replay", replay, "--quiet", "--prefs", dir / "replayed.json"});
        EXPECT_EQ(again.story, first.story);
        // The replay tells the story; the judging was the chaos player's.
        EXPECT_EQ(again.status, kExitDone);
    }
}

TEST(Replay, AReplayThatLostAnEventTellsAnotherStory) {
    engine::LogCapture quiet;
    const Folder dir("lost");
    const std::string replay = dir / "run.replay";
    const Played first = record(dir, "main menu", replay);
    std::string error;
    auto file = replay::ReplayFile::load(replay, error);
    ASSERT_TRUE(file) << error;
    // The first tap on the menu: without it, another panel stays open.
    const auto tap = std::find_if(file->events.begin(), file->events.end(), [](const auto& e) {
        return e.event.kind == desktop::InputEvent::Kind::PointerDown;
    });
    ASSERT_NE(tap, file->events.end());
    file->events.erase(tap);
    ASSERT_EQ(replay::write_new_file(dir / "less.replay", file->text()), "");
    const Played less =
        play({"--headless", "--replay", dir / "less.replay", "--quiet", "--prefs", dir / "l.json"});
    ASSERT_FALSE(less.story.empty()) << less.out;
    EXPECT_NE(less.story, first.story);
}

TEST(Replay, AHeadlessRunPlaysAgainInAWindowToTheSameStory) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    engine::LogCapture quiet;
    const Folder dir("window");
    const std::string replay = dir / "run.replay";
    // From the first scene with seed 3 the chaos player types a new player's name
    // at 14.4 s: the window's text box must leave the typed text as it is.
    const Played first = record(dir, "", replay, "20", "3");
    ASSERT_FALSE(first.story.empty()) << first.out;
    std::string error;
    const auto file = replay::ReplayFile::load(replay, error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(std::any_of(file->events.begin(), file->events.end(), [](const auto& e) {
        return e.event.kind == desktop::InputEvent::Kind::Text;
    }));
    // The window's run as busgame --replay has it, with the graphics drivers
    // kept loaded for the leak report (lsan_options.h).
    fresh_process();
    ASSERT_EQ(place_replay_save(*file, dir / "w.json"), "");
    int status = -1;
    testing::internal::CaptureStdout();
    {
        engine::World world;
        world.prefs().open(dir / "w.json");
        content::register_scenes(world.scenes(), content::default_content_paths());
        ads_sdk::NetworkConfig network;
        network.seed = file->seed;
        ads_sdk::MobileAds sdk(world, network);
        world.scenes().load(file->scene);
        InputRun run(*file);
        WindowedOptions w;
        w.width = file->width;
        w.height = file->height;
        w.sound = false;
        w.input_tap = run.tap();
        status = run_windowed(world, w, [&](engine::World& wd) {
            desktop_test::keep_loaded_libraries();
            run.frame(wd);
            if (run.over()) wd.app().quit();
        });
        run.finish(world, status);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    if (status == 2) GTEST_SKIP() << "no window could be opened here";
    EXPECT_NE(out.find(first.story + "\n"), std::string::npos) << out;
}

TEST(Replay, RefusesOptionsTheFileDecidesAndAPrefsFileThatExists) {
    const Folder dir("options");
    const std::string replay = dir / "run.replay";
    {
        engine::LogCapture quiet;
        record(dir, "main menu", replay, "5");
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--replay", replay, "--scene", "Main"},
             {"--replay", replay, "--seed", "3"},
             {"--replay", replay, "--autoplay"},
             {"--replay", replay, "--prefs", replay},
             {"--replay", dir / "none.replay"},
             {"--autoplay", "--record", dir / "bot.replay"},
             {"--autoplay=chaos", "--record", replay},
         }) {
        const ParseResult parsed = parse_options(args);
        EXPECT_FALSE(parsed.options) << args.back();
        EXPECT_EQ(parsed.exit_code, kExitUsage);
    }
}

}  // namespace
