// The headless game end to end in Mode 2: the bot the program uses for
// `--scene GamePlayBusMode2` plays the ten levels through "Next" (speeding the
// level-2 introduction up once) and ends at "Main"; the saved progress is read
// back from disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/services/saved_keys.h"

TEST(Mode2Autoplay, TenLevelsThroughNextToMainWithOneSkipAndTheProgressIsOnDisk) {
    const auto prefs_path = e2e_test::fresh_save("mode2");
    const auto dir = prefs_path.parent_path();
    std::vector<std::string> story;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelectionBSM2::LevelNo = 0;
        Garage::_index = 0;
        world.scenes().load("GamePlayBusMode2");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "GamePlayBusMode2");
        const bool done = e2e_test::play_until_done(world, *bot, 3000.0);
        ASSERT_TRUE(done) << "the bot did not finish Mode 2 in 3000 s of game time";
        ASSERT_TRUE(bot->succeeded());
        EXPECT_EQ(bot->stats().levels_completed, 10);
        EXPECT_EQ(world.scenes().active_name(), "Main");
        story = bot->stats().story;
    }  // the world is gone; only the file remains

    const auto count = [&](const std::string& line) {
        return std::count(story.begin(), story.end(), line);
    };
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(count("level complete: Mode 2 level " + std::to_string(n)), 1) << n;
    }
    EXPECT_EQ(count("press: Skip Intro"), 1);
    EXPECT_EQ(count("level event: introduction sped up"), 1);
    EXPECT_EQ(count("level event: introduction"), 3) << "levels 1 to 3 open with one";
    EXPECT_EQ(count("level event: passengers aboard"), 10);
    EXPECT_EQ(count("press: Next"), 10);
    // The skip came during the third level's introduction.
    const auto skip = std::find(story.begin(), story.end(), "press: Skip Intro");
    const auto third = std::find(story.begin(), story.end(), "level: Mode 2 level 3 starts");
    const auto over = std::find(third, story.end(), "level event: introduction over");
    EXPECT_TRUE(third < skip && skip < over);

    engine::PrefsStore store;
    store.open(prefs_path);
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 5000);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 1000);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 1000);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(SavedKeys::UnlockLevelM2(n).get(store), 1) << n;
    EXPECT_EQ(SavedKeys::UnlockLevel(0).get(store), 0);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M10.get(store), 100);
    EXPECT_NEAR(SavedKeys::fillM2.get(store), 1.0f, 1e-4);
    std::filesystem::remove_all(dir);
}
