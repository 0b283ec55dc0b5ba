/*
 * Builds the bot for one run by matching the starting scene to its players and its end. Five level
 * scenes each get a single level player and a goal, which is a count of levels and the scene where
 * the run stops. Any other start gets the menu players and all five level players, sharing one
 * Journey that the bot owns.
 */
#include "app/autoplay/bot_setup.h"

#include "app/autoplay/level_player.h"
#include "app/autoplay/menu_players.h"
#include "app/windowed.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "content/scenes/mode3_scene.h"
#include "content/scenes/terrain_scene.h"

namespace autoplay {

std::unique_ptr<Autoplay> make_bot(engine::World& world, const content::ContentPaths& paths,
                                   bool quiet, const std::string& start_scene, Driving driving,
                                   std::uint64_t seed) {
    auto bot = std::make_unique<Autoplay>(world, paths, quiet);
    // A person at the keyboard works the menus and panels by the keys' focus too.
    if (driving == Driving::Person) bot->use_keys_only();
    // Each level player its own driver: one seed for the run, a different hand per mode.
    const auto player = [&](const LevelMode& mode, Journey* journey = nullptr) {
        auto p = std::make_unique<LevelPlayer>(mode, paths, journey);
        // seed is this function's own copy and goes up by one per person driver: started with 1,
        // the five level players of a journey get 1 to 5 in the order they are added.
        if (driving == Driving::Person)
            p->drive_as(std::make_unique<PersonDriver>(road_help_sources(paths), seed++));
        return p;
    };
    if (start_scene == content::kMode1Scene) {
        bot->add_player(player(kMode1Levels));
        bot->set_goal(kModeOneLevels, "Main");
        return bot;
    }
    if (start_scene == content::kMode2Scene) {
        bot->add_player(player(kMode2Levels));
        bot->set_goal(kModeTwoLevels, "Main");
        return bot;
    }
    if (start_scene == content::kMode3Scene) {
        // This is the one branch that looks at Reckless; from other starting scenes it sets the
        // bot up just as ByTheRules does.
        const bool reckless = driving == Driving::Reckless;
        bot->add_player(player(reckless ? kMode3RecklessLevels : kMode3Levels));
        // Reckless: the run shows the fail path and ends at home with no level won.
        bot->set_goal(reckless ? 0 : kModeThreeLevels, "main menu");
        return bot;
    }
    if (start_scene == content::kGameplayScene) {
        bot->add_player(player(kGameplayLevels));
        bot->set_goal(kGameplayLevelCount, "main menu");
        return bot;
    }
    if (start_scene == content::kTerrainScene) {
        bot->add_player(player(kTerrainLevels));
        bot->set_goal(kTerrainLevelCount, "main menu");
        return bot;
    }
    // No final scene is set on this path, so reaching a scene does not end the run; that takes
    // finish() or give_up(). The players keep using this Journey, so start_journey must not be
    // called again once they have it.
    Journey& journey =
        driving == Driving::EveryLevel
            ? bot->start_journey(Journey::everything())
            : bot->start_journey(kModeOneLevels, kJourneyModeTwoLevels, kJourneyModeThreeLevels);
    bot->add_player(std::make_unique<PrivacyPlayer>());
    bot->add_player(std::make_unique<MenuPlayer>(journey));
    bot->add_player(std::make_unique<SecondMenuPlayer>(journey));
    bot->add_player(player(kMode1Levels, &journey));
    bot->add_player(player(kMode2Levels, &journey));
    bot->add_player(player(kMode3Levels, &journey));
    bot->add_player(player(kGameplayLevels, &journey));
    bot->add_player(player(kTerrainLevels, &journey));
    return bot;
}

}  // namespace autoplay
