// The headless game as a new player plays it, from the first scene: privacy,
// splash, name, avatar and flag, the garage, every Mode 1 level from the list, a
// bus bought with the winnings and one more level, then Mode 2's first level from
// its list; then a second run on the same save, which skips the privacy notice and
// the name entry.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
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
    EXPECT_TRUE(told(first, "bot: picking Mode 2 level 1"));
    EXPECT_TRUE(told(first, "level complete: Mode 2 level 1"));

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
        EXPECT_EQ(SavedKeys::UnlockLevelM2(0).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelM2(1).get(store), 0);
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M10.get(store), 10);
        EXPECT_EQ(SavedKeys::Vehicle(1).get(store), SavedValues::Owned);
        // Twelve levels at 500, less the bus at 3000; the gems pay 60 and 30 on top.
        EXPECT_EQ(SavedKeys::TotalCash.get(store), 12 * 500 - 3000);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 12 * 100 - 60);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 12 * 100 - 30);
    }
    EXPECT_EQ(Garage::_index, 1) << "the last levels were played with the bus bought";

    const JourneyRun second = play_from_the_first_scene(prefs_path);
    ASSERT_TRUE(second.finished);
    EXPECT_FALSE(told(second, "press: Privacy Accept"));
    EXPECT_FALSE(told(second, "press: First Run Save"));
    std::filesystem::remove_all(dir);
}
