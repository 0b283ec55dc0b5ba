// The headless game as a new player plays it, from the first scene: privacy,
// splash, name, avatar and flag, the garage, every Mode 1 level from the list, a
// bus bought with the winnings and one more level; the extra mode's first level,
// the second campaign's menu and its lists, the level the first one unlocked on
// the school-bus list, and back to the bus campaign; then a second run on the
// same save, which skips the privacy notice and the name entry.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "engine/engine.h"
#include "game/services/saved_keys.h"

namespace {

struct JourneyRun {
    bool finished = false;
    std::vector<std::string> story;
};

JourneyRun play_from_the_first_scene(const std::filesystem::path& prefs) {
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(prefs);
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
    world.scenes().load("PrivacyPolicy");
    auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy");
    JourneyRun run;
    world.run_until(
        [&] {
            bot->tick();
            return bot->done();
        },
        4000.0);
    run.finished = bot->succeeded();
    run.story = bot->stats().story;
    return run;
}

bool told(const JourneyRun& run, const std::string& line) {
    return std::find(run.story.begin(), run.story.end(), line) != run.story.end();
}

}  // namespace

TEST(NewPlayerJourney, PlaysTheWholeBusCampaignStoryAndASecondRunSkipsTheFirstSteps) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("busgame-journey-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto prefs_path = dir / "prefs.json";

    const JourneyRun first = play_from_the_first_scene(prefs_path);
    ASSERT_TRUE(first.finished) << "the bot did not finish the journey";
    EXPECT_TRUE(told(first, "press: Privacy Accept"));
    EXPECT_TRUE(told(first, "press: First Run Save"));
    EXPECT_TRUE(told(first, "bot: buying bus 2 for 3000 of 5000 cash"));
    for (const char* line :
         {"press: Extra Level 1", "level complete: School bus level 1", "press: Off-road Back",
          "press: Pick-up Back", "press: School Bus Level 2", "level complete: School bus level 2",
          "press: Bus Campaign"}) {
        EXPECT_TRUE(told(first, line)) << line;
    }

    {
        engine::PrefsStore store;
        store.open(prefs_path);
        EXPECT_EQ(SavedKeys::PPP.get(store), SavedValues::PrivacyAccepted);
        EXPECT_EQ(SavedKeys::PF_Panel.get(store), SavedValues::NameSaved);
        EXPECT_EQ(SavedKeys::name.get(store, "?"), "Autoplay Driver");
        EXPECT_EQ(SavedKeys::avtr.get(store), 2);  // "Avatar 3"
        EXPECT_EQ(SavedKeys::flag.get(store), 4);  // "Flag 5"
        for (int n = 0; n < 10; ++n) EXPECT_EQ(SavedKeys::UnlockLevel(n).get(store), 1) << n;
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(store), 100);
        EXPECT_EQ(SavedKeys::Vehicle(1).get(store), SavedValues::Owned);
        // The extra mode's level 0 unlocked the school-bus list's level 2, which was
        // played from there.
        EXPECT_EQ(SavedKeys::UnlockLevelMD(0).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelMD(1).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelMD(2).get(store), 0);
        // Eleven bus levels at 500, less the bus at 3000, and two Gameplay levels at
        // 500 cash only; the gems pay 60 and 30 of the bus on top.
        EXPECT_EQ(SavedKeys::TotalCash.get(store), 11 * 500 - 3000 + 2 * 500);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 11 * 100 - 60);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 11 * 100 - 30);
    }
    // The last Mode 1 level was driven with the bus bought (the garage starts at
    // bus 1 again on each later visit).
    const auto bought = std::find(first.story.begin(), first.story.end(),
                                  "bot: buying bus 2 for 3000 of 5000 cash");
    const auto drive = std::find_if(bought, first.story.end(), [](const std::string& l) {
        return l.starts_with("level: driving the route");
    });
    ASSERT_NE(drive, first.story.end());
    EXPECT_TRUE(drive->ends_with("with bus 2")) << *drive;

    const JourneyRun second = play_from_the_first_scene(prefs_path);
    ASSERT_TRUE(second.finished);
    EXPECT_FALSE(told(second, "press: Privacy Accept"));
    EXPECT_FALSE(told(second, "press: First Run Save"));
    std::filesystem::remove_all(dir);
}
