// The headless game end to end in the second campaign: the bot plays the five
// Gameplay levels one after the other through "Next", the last one leads to
// "main menu", and the saved progress is read back from disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/services/saved_keys.h"

TEST(GameplayAutoplay, FiveLevelsThroughNextEndAtMainMenuAndTheProgressIsOnDisk) {
    const auto prefs_path = e2e_test::fresh_save("gameplay");
    const auto dir = prefs_path.parent_path();
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelection_D::LevelNo = 0;
        world.scenes().load("MOde_Raxo");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "MOde_Raxo");
        const bool done = e2e_test::play_until_done(world, *bot, 1500.0);
        ASSERT_TRUE(done && bot->succeeded()) << "the bot did not play the five levels through";
        EXPECT_EQ(world.scenes().active_name(), "main menu");
        EXPECT_EQ(bot->stats().levels_completed, 5);
        EXPECT_EQ(LevelSelection_D::LevelNo, 4);
        const auto& story = bot->stats().story;
        const auto told = [&](const std::string& line) {
            return std::find(story.begin(), story.end(), line) != story.end();
        };
        for (int level = 1; level <= 5; ++level) {
            EXPECT_TRUE(told("level complete: School bus level " + std::to_string(level))) << level;
        }
        for (const char* event : {"level event: passenger stop", "level event: a lion crosses",
                                  "level event: children crossing", "level event: checkpoint"}) {
            EXPECT_TRUE(told(event)) << event;
        }
        EXPECT_FALSE(std::any_of(story.begin(), story.end(), [](const std::string& l) {
            return l.find("failed") != std::string::npos;
        })) << "the bot left the road";
    }  // the world is gone; only the file remains

    engine::PrefsStore store;
    store.open(prefs_path);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(SavedKeys::UnlockLevelMD(n).get(store), 1) << n;
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 5 * 500);
    // The Gameplay levels pay cash only and touch no bus-campaign progress.
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 0);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(store), 0);
    EXPECT_EQ(SavedKeys::UnlockLevel(0).get(store), 0);
    std::filesystem::remove_all(dir);
}
