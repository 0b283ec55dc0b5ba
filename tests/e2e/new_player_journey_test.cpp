// The headless game as a new player plays it, from the first scene: privacy,
// splash, name, avatar and flag, the garage, every Mode 1 level from the list, a
// bus bought with the winnings and one more level, then Mode 2's first level from
// its list; the extra mode's first level, the second campaign's menu and its
// lists, the level the first one unlocked on the school-bus list, a pick-up
// level whose button the Mode 1 levels opened, and back to the bus campaign;
// then more runs on the same save, which skip the privacy notice and the name
// entry, buy the next bus when the balance allows it and play on with a bus
// owned when it does not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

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
    std::vector<ads_sdk::ImpressionRecord> impressions;
    double game_time = 0;
};

JourneyRun play_from_the_first_scene(const std::filesystem::path& prefs,
                                     const ads_sdk::NetworkConfig& network = {},
                                     ads_sdk::NetworkTraffic* traffic = nullptr) {
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(prefs);
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    ads_sdk::MobileAds sdk(world, network);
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
    run.impressions = sdk.impressions();
    run.game_time = world.time().time();
    if (traffic) *traffic = sdk.traffic();
    return run;
}

bool told(const JourneyRun& run, const std::string& line) {
    return std::find(run.story.begin(), run.story.end(), line) != run.story.end();
}

std::string last_lines(const JourneyRun& run) {
    std::string out;
    const std::size_t from = run.story.size() > 8 ? run.story.size() - 8 : 0;
    for (std::size_t i = from; i < run.story.size(); ++i) out += run.story[i] + "\n";
    return out;
}

std::filesystem::path fresh_dir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(NewPlayerJourney, PlaysTheWholeBusCampaignStoryAndFourMoreRunsOnTheSameSave) {
    const auto dir = fresh_dir("busgame-journey");
    const auto prefs_path = dir / "prefs.json";

    const JourneyRun first = play_from_the_first_scene(prefs_path);
    ASSERT_TRUE(first.finished) << "the bot did not finish the journey:\n" << last_lines(first);
    EXPECT_TRUE(told(first, "press: Privacy Accept"));
    EXPECT_TRUE(told(first, "press: First Run Save"));
    EXPECT_TRUE(told(first, "bot: buying bus 2 for 3000 of 5000 cash"));
    EXPECT_TRUE(told(first, "bot: picking Mode 2 level 1"));
    EXPECT_TRUE(told(first, "level complete: Mode 2 level 1"));
    // Mode 3 ends in the second campaign's menu, and its pick-up list leads back.
    for (const char* line :
         {"press: Mode 3 Level 1", "level complete: Mode 3 level 1", "press: Extra Level 1",
          "level complete: School bus level 1", "press: Pick-up Back", "press: School Bus Level 2",
          "level complete: School bus level 2", "press: Pick-up Level 9",
          "level complete: Pick-up level 9", "press: Bus Campaign"}) {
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
        EXPECT_EQ(SavedKeys::UnlockLevelM2(0).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelM2(1).get(store), 0);
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M10.get(store), 10);
        EXPECT_EQ(SavedKeys::UnlockLevelM3(0).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelM3(1).get(store), 0);
        EXPECT_EQ(SavedKeys::Vehicle(1).get(store), SavedValues::Owned);
        // The extra mode's level 0 unlocked the school-bus list's level 2, which was
        // played from there.
        EXPECT_EQ(SavedKeys::UnlockLevelMD(0).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelMD(1).get(store), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelMD(2).get(store), 0);
        // Thirteen bus levels at 500, less the bus at 3000, and two Gameplay levels
        // at 500 cash only; the gems pay 60 and 30 of the bus on top. The pick-up
        // level pays nothing.
        EXPECT_EQ(SavedKeys::TotalCash.get(store), 13 * 500 - 3000 + 2 * 500);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 13 * 100 - 60);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 13 * 100 - 30);
    }
    EXPECT_EQ(Garage::_index, 1) << "the last levels were played with the bus bought";

    // Each run earns 5000 before the garage and 2500 after it (three bus levels
    // and two Gameplay levels): the balance buys bus 3 (6000) in run 2, bus 4 in
    // run 3 (10000 of 11000), nothing in run 4 (8500 against 15000) and bus 5 in
    // run 5 (15000 of 16000). A run that buys nothing leaves the garage with the dearest bus it
    // owns, and so does each visit on the way to Mode 2 and to the second
    // campaign.
    const struct {
        const char* bought;  // the bot's line, or null
        int bus_played;
    } later[] = {
        {"bot: buying bus 3 for 6000 of 9500 cash", 2},
        {"bot: buying bus 4 for 10000 of 11000 cash", 3},
        {nullptr, 3},
        {"bot: buying bus 5 for 15000 of 16000 cash", 4},
    };
    int run_no = 2;
    for (const auto& expected : later) {
        SCOPED_TRACE("run " + std::to_string(run_no++));
        const JourneyRun run = play_from_the_first_scene(prefs_path);
        ASSERT_TRUE(run.finished) << "the bot did not finish the journey:\n" << last_lines(run);
        EXPECT_FALSE(told(run, "press: Privacy Accept"));
        EXPECT_FALSE(told(run, "press: First Run Save"));
        if (expected.bought) {
            EXPECT_TRUE(told(run, expected.bought)) << last_lines(run);
        } else {
            EXPECT_TRUE(told(run, "bot: no bus the balance allows; playing on with one owned"));
        }
        EXPECT_TRUE(told(run, "level complete: Mode 2 level 1"));
        EXPECT_EQ(Garage::_index, expected.bus_played);
    }
    engine::PrefsStore store;
    store.open(prefs_path);
    // 65 bus levels and 10 Gameplay levels at 500, less the four buses (34000);
    // 60 and 30 gems a bus.
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 75 * 500 - 34000);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 65 * 100 - 4 * 60);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 65 * 100 - 4 * 30);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M10.get(store), 50);
    std::filesystem::remove_all(dir);
}

// A player in a region that asks for consent, who refuses: the whole journey
// plays, and not one request reaches the ad servers.
TEST(NewPlayerJourney, APlayerWhoRefusesConsentPlaysOnWithoutAnyAdRequest) {
    const auto dir = fresh_dir("busgame-journey-refused");
    ads_sdk::NetworkConfig network;
    network.consent.required = true;
    network.consent.answer = ads_sdk::ConsentAnswer::Refuse;
    ads_sdk::NetworkTraffic traffic;
    const JourneyRun run = play_from_the_first_scene(dir / "prefs.json", network, &traffic);
    ASSERT_TRUE(run.finished) << last_lines(run);
    EXPECT_EQ(traffic.consent_forms, 1) << "the player was asked";
    EXPECT_EQ(traffic.to_ad_servers(), 0);
    std::filesystem::remove_all(dir);
}

// The ad network's frequency cap paces the full-screen ads: the game calls for
// them where it always did, but a unit's next ad comes up no sooner than the cap
// after its last, and the whole journey shows far fewer of them.
TEST(NewPlayerJourney, FullScreenAdsComeAtMostOncePerCapAndUnit) {
    const auto dir = fresh_dir("busgame-journey-capped");
    ads_sdk::NetworkConfig every_call;
    every_call.frequency_cap = 0;
    const JourneyRun uncapped = play_from_the_first_scene(dir / "uncapped.json", every_call);
    const JourneyRun capped = play_from_the_first_scene(dir / "capped.json");
    ASSERT_TRUE(uncapped.finished) << last_lines(uncapped);
    ASSERT_TRUE(capped.finished) << last_lines(capped);

    const double cap = ads_sdk::NetworkConfig{}.frequency_cap;
    std::map<std::string, double> last;
    for (const ads_sdk::ImpressionRecord& r : capped.impressions) {
        if (r.format == ads_sdk::AdFormat::Rewarded) continue;
        const auto it = last.find(r.ad_unit_id);
        if (it != last.end()) {
            EXPECT_GE(r.sdk_time - it->second, cap - 1e-6) << r.ad_unit_id << " at " << r.sdk_time;
        }
        last[r.ad_unit_id] = r.sdk_time;
    }
    EXPECT_LT(capped.impressions.size() * 2, uncapped.impressions.size())
        << "capped " << capped.impressions.size() << ", uncapped " << uncapped.impressions.size();
    std::printf(
        "full-screen ads in the journey: %zu capped (%.0f s of game), %zu uncapped (%.0f s)\n",
        capped.impressions.size(), capped.game_time, uncapped.impressions.size(),
        uncapped.game_time);
    std::filesystem::remove_all(dir);
}
