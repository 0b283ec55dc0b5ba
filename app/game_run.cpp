// The whole run of busgame for its command line: the window or the headless
// run, the bots, the replays.

#include "app/game_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "app/headless.h"
#include "app/input_run.h"
#include "app/log_printer.h"
#include "app/windowed.h"
#include "content/content.h"
#include "engine/engine.h"

namespace {

// Links open a browser only in a run a person plays by hand (windowed.h).
bool a_person_plays(const RunOptions& options) {
    return options.input_script.empty() && options.replay.empty() && !options.autoplay;
}

int run_in_window(engine::World& world, const RunOptions& options,
                  const content::ContentPaths& paths, autoplay::Autoplay* bot,
                  InputRun* input_run) {
    WindowedOptions w;
    w.content = paths;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    if (input_run) {
        // Pointer positions are kept in window pixels: the window is the run's size.
        w.input_tap = input_run->tap();
        w.width = static_cast<int>(input_run->window().x);
        w.height = static_cast<int>(input_run->window().y);
        w.fullscreen = false;
    }
    if (!options.input_script.empty()) w.input_script = options.input_script;
    w.opens_links = a_person_plays(options);
    if (!options.screenshot_dir.empty()) w.screenshot_dir = options.screenshot_dir;
    const auto start = std::chrono::steady_clock::now();
    bool out_of_time = false;
    // With --autoplay the bot plays while you watch, and the window closes when it is done.
    const int status = run_windowed(world, w, [&](engine::World& wd) {
        if (input_run) {
            input_run->frame(wd);
            if (input_run->over()) wd.app().quit();
        }
        const bool replaying = !options.replay.empty();
        if (!replaying && options.max_time_given &&
            wd.time().unscaled_time() >= options.max_game_seconds) {
            out_of_time = true;
            wd.app().quit();
            return;
        }
        if (!bot) return;
        bot->tick();
        if (bot->done()) wd.app().quit();
    });
    const std::string not_saved = save_progress_at_exit(world);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    int result = status;
    if (bot) {
        print_summary(world, bot, wall.count());
        std::fflush(stdout);
        if (status == kExitDone && !bot->succeeded()) {
            if (bot->done()) {
                std::fprintf(stderr, "busgame: %s\n", why_the_bot_gave_up(world, *bot).c_str());
            } else if (out_of_time) {
                std::fprintf(stderr,
                             "busgame: the run did not reach its end within %.0f s of game time\n",
                             options.max_game_seconds);
            }
            result = kExitNotDone;
        }
    }
    if (!not_saved.empty()) std::fprintf(stderr, "%s\n", not_saved.c_str());
    result = run_end_status(result, not_saved);
    if (input_run) {
        // A chaos run that met no fault by the time it ended reached its end.
        print_summary(world, nullptr, wall.count());
        return input_run->finish(world, result);
    }
    return result;
}

// A replay runs from its own save, in a folder of its own unless --prefs names a
// new file; the folder is the run's and goes with it.
struct ReplaySave {
    std::filesystem::path prefs;
    std::filesystem::path made_folder;
    ~ReplaySave() {
        std::error_code ec;
        if (!made_folder.empty()) std::filesystem::remove_all(made_folder, ec);
    }
};

// Empty on success, else why the replay cannot start.
std::string prepare_replay(RunOptions& options, std::optional<replay::ReplayFile>& file,
                           ReplaySave& save) {
    std::string error;
    file = replay::ReplayFile::load(options.replay, error);
    if (!file) return error;
    options.seed = file->seed;
    options.scene = file->scene;
    if (options.prefs.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "busgame-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return "no folder for the replay's save: " + std::string(std::strerror(errno));
        save.made_folder = pattern;
        save.prefs = save.made_folder / "prefs.json";
    } else {
        save.prefs = options.prefs;
    }
    if (const std::string problem = place_replay_save(*file, save.prefs.string()); !problem.empty())
        return "the replay's save cannot be written to " + save.prefs.string() + ": " + problem;
    return {};
}

// A player's window run keeps the whole debug log in a file beside the save (the
// terminal shows it collapsed); the file is the game's own, appended to. A store
// that refused its path has no folder of ours to write in.
void keep_log_beside(engine::World& world, const std::filesystem::path& prefs) {
    if (!world.prefs().saving()) return;
    const std::filesystem::path log_file = prefs.parent_path() / "busgame.log";
    std::string error;
    if (!engine::Log::get().set_file(log_file.string(), error))
        engine::log_warning(error + "; this run keeps no log file");
}

// The bot the options ask for; none for a person at the window or the chaos
// player, whose hands go through the input.
std::unique_ptr<autoplay::Autoplay> bot_for(engine::World& world,
                                            const content::ContentPaths& paths,
                                            const RunOptions& options, const std::string& start) {
    if (!options.autoplay || options.chaos) return nullptr;
    auto bot = autoplay::make_bot(world, paths, options.quiet, start,
                                  options.person       ? autoplay::Driving::Person
                                  : options.reckless   ? autoplay::Driving::Reckless
                                  : options.everything ? autoplay::Driving::EveryLevel
                                                       : autoplay::Driving::ByTheRules,
                                  options.seed);
    if (options.keys_only) bot->use_keys_only();
    return bot;
}

}  // namespace

int run_game(RunOptions options) {
    const CollapsingLogPrinter log(options.quiet ? engine::LogLevel::Warning
                                                 : engine::LogLevel::Info);
    std::optional<replay::ReplayFile> replay_file;
    ReplaySave replay_save;
    if (!options.replay.empty()) {
        if (const std::string problem = prepare_replay(options, replay_file, replay_save);
            !problem.empty()) {
            std::fprintf(stderr, "busgame: %s\n", problem.c_str());
            return kExitUsage;
        }
        options.prefs = replay_save.prefs.string();
    }
    engine::World world;
    const std::filesystem::path prefs = options.prefs.empty()
                                            ? engine::PrefsStore::default_path("busgame")
                                            : std::filesystem::path(options.prefs);
    world.prefs().open(prefs);
    // Before anything plays: the save a kept run starts from.
    const bool keeps_input = options.chaos || !options.record.empty();
    const std::optional<std::string> start_save =
        keeps_input ? save_for_replay(prefs.string()) : std::nullopt;
    if (!options.headless) keep_log_beside(world, prefs);
    const content::ContentPaths paths = options.content.empty()
                                            ? content::default_content_paths()
                                            : content::ContentPaths{options.content};
    // Bad content is bad input, like a bad option: said before anything plays.
    if (const std::string problem = content::content_problem(paths); !problem.empty()) {
        std::fprintf(stderr, "busgame: the content cannot be played: %s\n", problem.c_str());
        return kExitUsage;
    }
    content::register_scenes(world.scenes(), paths);
    // The simulated ad network: created before the first scene, gone before the world.
    ads_sdk::NetworkConfig network;
    network.seed = options.seed;
    ads_sdk::MobileAds sdk(world, network);

    const std::string start =
        options.scene.empty() ? *world.scenes().build_list().name_at(0) : options.scene;
    if (!world.scenes().load(start)) return kExitUsage;

    std::unique_ptr<InputRun> input_run;
    if (replay_file) {
        input_run = std::make_unique<InputRun>(std::move(*replay_file));
    } else if (keeps_input) {
        input_run = std::make_unique<InputRun>(options, start, start_save);
    }
    const std::unique_ptr<autoplay::Autoplay> bot = bot_for(world, paths, options, start);
    if (options.headless && input_run) return run_headless_input(world, options, *input_run);
    if (options.headless) return run_headless(world, options, bot.get());
    return run_in_window(world, options, paths, bot.get(), input_run.get());
}
