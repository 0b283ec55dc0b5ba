// busgame: the bus game, in a window or headless on a virtual clock.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/mode1_player.h"
#include "app/headless.h"
#include "app/options.h"
#include "content/content.h"
#include "engine/engine.h"

namespace {

std::unique_ptr<autoplay::Autoplay> make_bot(engine::World& world,
                                             const content::ContentPaths& paths,
                                             const RunOptions& options) {
    auto bot = std::make_unique<autoplay::Autoplay>(world, paths, options.quiet);
    bot->add_player(std::make_unique<autoplay::Mode1Player>(paths));
    // The whole Mode 1 list, one level after the other through "Next", then home.
    bot->set_goal(10, "Main");
    return bot;
}

int run(const RunOptions& options) {
    engine::World world;
    if (options.quiet) engine::Log::get().set_stderr_level(engine::LogLevel::Warning);
    world.prefs().open(options.prefs.empty() ? engine::PrefsStore::default_path("busgame")
                                             : std::filesystem::path(options.prefs));
    const content::ContentPaths paths = options.content.empty()
                                            ? content::default_content_paths()
                                            : content::ContentPaths{options.content};
    content::register_scenes(world.scenes(), paths);

    const std::string start =
        options.scene.empty() ? *world.scenes().build_list().name_at(0) : options.scene;
    if (!world.scenes().load(start)) return 2;

    std::unique_ptr<autoplay::Autoplay> bot;
    if (options.autoplay) bot = make_bot(world, paths, options);
    if (!options.headless) {
        std::fprintf(stderr, "busgame: the window is not built yet; running headless\n");
    }
    return run_headless(world, options, bot.get());
}

}  // namespace

int main(int argc, char** argv) {
    const ParseResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(parsed.exit_code == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exit_code;
    }
    try {
        return run(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}
