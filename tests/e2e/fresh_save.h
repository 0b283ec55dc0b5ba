#pragma once
// What the whole-game runs share: a save of their own in a fresh temporary
// folder, and the bot played until it says it is done.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/autoplay/autoplay.h"
#include "engine/world.h"

namespace e2e_test {

// `<tmp>/busgame-e2e-<pid>-<name>/prefs.json`, its folder empty.
inline std::filesystem::path fresh_save(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-e2e-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "prefs.json";
}

// True when the bot finished within `game_seconds`.
inline bool play_until_done(engine::World& world, autoplay::Autoplay& bot, double game_seconds) {
    return world.run_until(
        [&] {
            bot.tick();
            return bot.done();
        },
        game_seconds);
}

}  // namespace e2e_test
