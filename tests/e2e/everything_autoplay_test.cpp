// --autoplay=everything: from the first scene, every level of both campaigns from
// its own list, in one run: the ten levels of each bus mode, the five school-bus
// levels and the ten pick-up levels, 45 of 45, each list's last level pressed on
// its own button and every level's key written.

#include <gtest/gtest.h>

#include <algorithm>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "engine/engine.h"
#include "fresh_save.h"
#include "game/services/saved_keys.h"

TEST(EverythingAutoplay, PlaysAllFortyFiveLevelsFromTheirListsInOneRun) {
    const auto prefs = e2e_test::fresh_save("everything");
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(prefs);
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
    world.scenes().load("PrivacyPolicy");
    auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy",
                                  autoplay::Driving::EveryLevel);
    ASSERT_TRUE(e2e_test::play_until_done(world, *bot, 12000.0));
    EXPECT_TRUE(bot->succeeded());
    EXPECT_EQ(bot->stats().levels_completed, 45);
    EXPECT_EQ(bot->stats().levels_planned, 45);
    EXPECT_EQ(bot->stats().levels_failed, 0);
    const auto& story = bot->stats().story;
    for (const char* line :
         {"press: Mode 1 Level 10", "press: Mode 2 Level 10", "press: Mode 3 Level 10",
          "press: School Bus Level 5", "press: Pick-up Level 10", "press: Bus Campaign"}) {
        EXPECT_NE(std::find(story.begin(), story.end(), line), story.end()) << line;
    }
    engine::PrefsStore& store = world.prefs();
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(SavedKeys::UnlockLevel(n).get(store), SavedValues::Unlocked) << n;
        EXPECT_EQ(SavedKeys::UnlockLevelM2(n).get(store), SavedValues::Unlocked) << n;
        EXPECT_EQ(SavedKeys::UnlockLevelM3(n).get(store), SavedValues::Unlocked) << n;
    }
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(SavedKeys::UnlockLevelMD(n).get(store), SavedValues::Unlocked) << n;
    EXPECT_EQ(world.scenes().active_name(), "main menu");
}
