#include "app/autoplay/bot_setup.h"

#include "app/autoplay/level_player.h"
#include "app/autoplay/menu_players.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/mode1_scene.h"
#include "content/scenes/mode2_scene.h"
#include "content/scenes/mode3_scene.h"
#include "content/scenes/terrain_scene.h"

namespace autoplay {

std::unique_ptr<Autoplay> make_bot(engine::World& world, const content::ContentPaths& paths,
                                   bool quiet, const std::string& start_scene, Driving driving) {
    auto bot = std::make_unique<Autoplay>(world, paths, quiet);
    if (start_scene == content::kMode1Scene) {
        bot->add_player(std::make_unique<LevelPlayer>(kMode1Levels, paths));
        bot->set_goal(kModeOneLevels, "Main");
        return bot;
    }
    if (start_scene == content::kMode2Scene) {
        bot->add_player(std::make_unique<LevelPlayer>(kMode2Levels, paths));
        bot->set_goal(kModeTwoLevels, "Main");
        return bot;
    }
    if (start_scene == content::kMode3Scene) {
        const bool reckless = driving == Driving::Reckless;
        bot->add_player(
            std::make_unique<LevelPlayer>(reckless ? kMode3RecklessLevels : kMode3Levels, paths));
        // Reckless: the run shows the fail path and ends at home with no level won.
        bot->set_goal(reckless ? 0 : kModeThreeLevels, "main menu");
        return bot;
    }
    if (start_scene == content::kGameplayScene) {
        bot->add_player(std::make_unique<LevelPlayer>(kGameplayLevels, paths));
        bot->set_goal(kGameplayLevelCount, "main menu");
        return bot;
    }
    if (start_scene == content::kTerrainScene) {
        bot->add_player(std::make_unique<LevelPlayer>(kTerrainLevels, paths));
        bot->set_goal(kTerrainLevelCount, "main menu");
        return bot;
    }
    Journey& journey =
        driving == Driving::EveryLevel
            ? bot->start_journey(Journey::everything())
            : bot->start_journey(kModeOneLevels, kJourneyModeTwoLevels, kJourneyModeThreeLevels);
    bot->add_player(std::make_unique<PrivacyPlayer>());
    bot->add_player(std::make_unique<MenuPlayer>(journey));
    bot->add_player(std::make_unique<SecondMenuPlayer>(journey));
    bot->add_player(std::make_unique<LevelPlayer>(kMode1Levels, paths, &journey));
    bot->add_player(std::make_unique<LevelPlayer>(kMode2Levels, paths, &journey));
    bot->add_player(std::make_unique<LevelPlayer>(kMode3Levels, paths, &journey));
    bot->add_player(std::make_unique<LevelPlayer>(kGameplayLevels, paths, &journey));
    bot->add_player(std::make_unique<LevelPlayer>(kTerrainLevels, paths, &journey));
    return bot;
}

}  // namespace autoplay
