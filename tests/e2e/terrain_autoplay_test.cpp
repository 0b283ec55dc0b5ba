// The headless game end to end in the pick-up levels: the bot plays the ten
// levels one after the other through "Next", the last one leads to "main menu",
// and the saved progress read back from disk holds the ten unlocks (the keys the
// Mode 1 list reads) and no payment.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/autoplay/bot_setup.h"
#include "app/headless.h"
#include "content/content.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/services/saved_keys.h"

TEST(TerrainAutoplay, TenLevelsThroughNextEndAtMainMenuAndTheUnlocksAreOnDisk) {
    const auto prefs_path = e2e_test::fresh_save("terrain");
    const auto dir = prefs_path.parent_path();
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelection_2::LevelNo = 0;
        world.scenes().load("SampleScene terrain");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "SampleScene terrain");
        const bool done = e2e_test::play_until_done(world, *bot, 1500.0);
        ASSERT_TRUE(done && bot->succeeded()) << "the bot did not play the ten levels through";
        EXPECT_EQ(world.scenes().active_name(), "main menu");
        EXPECT_EQ(bot->stats().levels_completed, 10);
        EXPECT_EQ(bot->stats().levels_failed, 0) << "the bot left the road";
        EXPECT_EQ(LevelSelection_2::LevelNo, 9);
        const auto& story = bot->stats().story;
        const auto count = [&](const std::string& line) {
            return std::count(story.begin(), story.end(), line);
        };
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(count("level complete: Pick-up level " + std::to_string(level)), 1) << level;
        // 22 stops: 11 where passengers board ("1level" and ten pick-ups, each
        // pick-up giving the bus back), 11 where they leave; six cut-scenes.
        EXPECT_EQ(count("level event: passengers boarding"), 11);
        EXPECT_EQ(count("level event: passengers leaving"), 11);
        EXPECT_EQ(count("level event: passengers aboard"), 10);
        EXPECT_EQ(count("level event: a cut-scene plays"), 6);
        EXPECT_EQ(std::count_if(quiet.entries().begin(), quiet.entries().end(),
                                [](const engine::LogEntry& e) { return e.text == "Game_Leevl"; }),
                  10);
        EXPECT_EQ(pick_up_levels_shared(*bot, world.prefs()),
                  "Pick-up levels completed: 1 2 3 4 5 6 7 8 9 10; their UnlockLevel keys, shared "
                  "with the Mode 1 list, open its levels: 2 3 4 5 6 7 8 9 10");
    }  // the world is gone; only the file remains

    engine::PrefsStore store;
    store.open(prefs_path);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(SavedKeys::UnlockLevel(n).get(store), 1) << n;
    // Unlocks only: no currency, and no Mode 1 progress of its own.
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 0);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 0);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 0);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(store), 0);
    EXPECT_EQ(SavedKeys::UnlockLevelMD(0).get(store), 0);
    std::filesystem::remove_all(dir);
}
