// busgame: the bus game, in a window or headless on a virtual clock.

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "app/headless.h"
#include "app/log_printer.h"
#include "app/options.h"
#include "app/windowed.h"
#include "content/content.h"
#include "engine/engine.h"

namespace {

int run_in_window(engine::World& world, const RunOptions& options,
                  const content::ContentPaths& paths, autoplay::Autoplay* bot) {
    WindowedOptions w;
    w.content = paths;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    if (!options.input_script.empty()) w.input_script = options.input_script;
    if (!options.screenshot_dir.empty()) w.screenshot_dir = options.screenshot_dir;
    const auto start = std::chrono::steady_clock::now();
    bool out_of_time = false;
    // With --autoplay the bot plays while you watch, and the window closes when it is done.
    const int status = run_windowed(world, w, [&](engine::World& wd) {
        if (options.max_time_given && wd.time().unscaled_time() >= options.max_game_seconds) {
            out_of_time = true;
            wd.app().quit();
            return;
        }
        if (!bot) return;
        bot->tick();
        if (bot->done()) wd.app().quit();
    });
    const std::string not_saved = save_progress_at_exit(world);
    int result = status;
    if (bot) {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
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
    return run_end_status(result, not_saved);
}

int run(const RunOptions& options) {
    // The bot's lines and the game's log share stdout line by line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const CollapsingLogPrinter log(options.quiet ? engine::LogLevel::Warning
                                                 : engine::LogLevel::Info);
    engine::World world;
    const std::filesystem::path prefs = options.prefs.empty()
                                            ? engine::PrefsStore::default_path("busgame")
                                            : std::filesystem::path(options.prefs);
    world.prefs().open(prefs);
    // A player's window run keeps the whole debug log in a file beside the save
    // (the terminal shows it collapsed); the file is the game's own, appended to.
    // A store that refused its path has no folder of ours to write in.
    if (!options.headless && world.prefs().saving()) {
        const std::filesystem::path log_file = prefs.parent_path() / "busgame.log";
        std::string error;
        if (!engine::Log::get().set_file(log_file.string(), error))
            engine::log_warning(error + "; this run keeps no log file");
    }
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

    std::unique_ptr<autoplay::Autoplay> bot;
    if (options.autoplay) {
        bot = autoplay::make_bot(world, paths, options.quiet, start,
                                 options.person     ? autoplay::Driving::Person
                                 : options.reckless ? autoplay::Driving::Reckless
                                                    : autoplay::Driving::ByTheRules,
                                 options.seed);
    }
    if (options.headless) return run_headless(world, options, bot.get());
    return run_in_window(world, options, paths, bot.get());
}

}  // namespace

int main(int argc, char** argv) {
    const ParseResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(parsed.exit_code == kExitDone ? stdout : stderr, "%s\n",
                     parsed.message.c_str());
        return parsed.exit_code;
    }
    try {
        return run(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}
