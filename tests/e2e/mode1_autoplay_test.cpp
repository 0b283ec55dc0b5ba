// The headless game end to end: the bot plays Mode 1 level 0 to the complete
// panel through the real scene, and the saved progress is read back from disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/services/level_records.h"
#include "game/services/saved_keys.h"

TEST(Mode1Autoplay, LevelZeroToTheCompletePanelAndTheRewardIsOnDisk) {
    const auto prefs_path = e2e_test::fresh_save("mode1");
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelectionBusSimu::LevelNo = 0;
        Garage::_index = 0;
        world.scenes().load("GamePlayBus");
        autoplay::Autoplay bot(world, paths, /*quiet=*/true);
        bot.add_player(std::make_unique<autoplay::LevelPlayer>(autoplay::kMode1Levels, paths));
        bot.set_goal(1, "Main");
        const bool completed = world.run_until(
            [&] {
                bot.tick();
                return bot.stats().levels_completed == 1;
            },
            400.0);
        ASSERT_TRUE(completed) << "the bot did not finish level 0 in 400 s of game time";
        // The level's story reaches the bot through the game's event channel; the
        // debug log carries only the game's own lines.
        const auto& story = bot.stats().story;
        for (const char* line : {"level event: passenger stop", "level event: toll plaza",
                                 "level event: finish reached", "level complete: Mode 1 level 1"}) {
            EXPECT_NE(std::find(story.begin(), story.end(), line), story.end()) << line;
        }
        EXPECT_FALSE(quiet.contains("level event:"));
        EXPECT_FALSE(quiet.contains("level complete:"));
        // The complete panel's figures: the time the bot drove, the stop's four
        // passengers and the reward.
        const engine::Text* figures = engine::find_widget<engine::Text>(world, "Reward Text");
        ASSERT_TRUE(figures);
        EXPECT_TRUE(figures->text().starts_with("Driving time ")) << figures->text();
        EXPECT_NE(figures->text().find("\nPassengers carried 4\n+500 cash"), std::string::npos)
            << figures->text();
    }  // the world is gone; only the file remains

    engine::PrefsStore store;
    store.open(prefs_path);
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 500);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 100);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 100);
    EXPECT_EQ(SavedKeys::UnlockLevel(0).get(store), 1);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(store), 10);
    EXPECT_NEAR(SavedKeys::fillM1.get(store), 0.1f, 1e-6);
    // The level's best time is in the records beside the save, not in the save.
    EXPECT_FALSE(store.has_key("Mode 1 level 1 best time"));
    engine::PrefsStore records;
    records.open(prefs_path.parent_path() / LevelRecords::kFileName);
    EXPECT_GT(records.get_float("Mode 1 level 1 best time"), 20.0f);
    std::filesystem::remove_all(prefs_path.parent_path());
}

// A world nobody draws skips the picture's own work (the drawn wheels, the
// camera's eye, walking figures) and nothing else: the ten Mode 1 levels tell
// the same story and end each level at the same game time, to the bit, in a
// world that presents and in one that does not.
TEST(Mode1Autoplay, TheTenLevelsPlayTheSameWhetherTheWorldPresentsOrNot) {
    struct Run {
        bool finished = false;
        std::vector<std::string> story;
        double unscaled = 0, scaled = 0;
        std::vector<double> level_ends;
    };
    const auto play = [](bool presents) {
        engine::LogCapture quiet;
        engine::World world;
        world.set_presents(presents);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        LevelSelectionBusSimu::LevelNo = 0;
        Garage::_index = 0;
        world.scenes().load("GamePlayBus");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "GamePlayBus");
        Run run;
        world.run_until(
            [&] {
                bot->tick();
                if (bot->stats().levels_completed > static_cast<int>(run.level_ends.size()))
                    run.level_ends.push_back(world.time().unscaled_time());
                return bot->done();
            },
            6000.0);
        run.finished = bot->succeeded();
        // The progress lines tell the wall time too, which no two runs share.
        for (std::string line : bot->stats().story) {
            const std::size_t wall = line.rfind(" s wall");
            const std::size_t comma = line.rfind(", ", wall);
            if (wall != std::string::npos && comma != std::string::npos) line.erase(comma);
            run.story.push_back(line);
        }
        run.unscaled = world.time().unscaled_time();
        run.scaled = world.time().time();
        return run;
    };
    const Run drawn = play(true), headless = play(false);
    ASSERT_TRUE(drawn.finished);
    EXPECT_EQ(drawn.level_ends.size(), 10u);
    EXPECT_EQ(headless.finished, drawn.finished);
    EXPECT_EQ(headless.story, drawn.story);
    EXPECT_EQ(headless.level_ends, drawn.level_ends);
    EXPECT_EQ(headless.unscaled, drawn.unscaled);
    EXPECT_EQ(headless.scaled, drawn.scaled);
}
