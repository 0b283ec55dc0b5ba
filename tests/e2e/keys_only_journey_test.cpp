// A new player's whole journey by the keys alone: the bot walks the focus to
// every button with the arrows and presses it with Enter (app/autoplay/key_hands.h),
// never tapping one, through both campaigns' menus, lists and level panels, and
// ends where the pointer's journey ends, with the same winnings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "engine/engine.h"

namespace {

struct JourneyRun {
    bool finished = false;
    std::vector<std::string> story;
    std::vector<std::string> screens;
    int cash = 0, diamonds = 0, purple = 0;
    int keys_pressed = 0;
};

JourneyRun journey(const std::filesystem::path& prefs, bool keys_only) {
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(prefs);
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
    world.scenes().load("PrivacyPolicy");
    auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy");
    if (keys_only) bot->use_keys_only();
    world.run_until(
        [&] {
            bot->tick();
            return bot->done();
        },
        4000.0);
    JourneyRun run;
    run.finished = bot->succeeded();
    run.story = bot->stats().story;
    run.screens = bot->stats().screens;
    run.cash = world.prefs().get_int("TotalCash");
    run.diamonds = world.prefs().get_int("TotalCash_Diomnd");
    run.purple = world.prefs().get_int("TotalCash_Purple");
    if (bot->keys()) run.keys_pressed = bot->keys()->keys_pressed();
    return run;
}

std::filesystem::path fresh_prefs(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir / "prefs.json";
}

std::string tail(const std::vector<std::string>& story) {
    std::string out;
    for (std::size_t i = story.size() > 10 ? story.size() - 10 : 0; i < story.size(); ++i)
        out += story[i] + "\n";
    return out;
}

}  // namespace

TEST(KeysOnlyJourney, EveryScreenOfBothCampaignsIsPlayedByTheFocusAloneToTheSameEnd) {
    const JourneyRun keys = journey(fresh_prefs("busgame-keys-journey"), true);
    ASSERT_TRUE(keys.finished) << "stuck by the keys alone:\n" << tail(keys.story);
    const JourneyRun pointer = journey(fresh_prefs("busgame-tap-journey"), false);
    ASSERT_TRUE(pointer.finished) << tail(pointer.story);

    const auto tapped = std::count_if(keys.story.begin(), keys.story.end(),
                                      [](const auto& l) { return l.starts_with("press: "); });
    EXPECT_EQ(tapped, 0) << "a button was tapped, not reached by the keys";
    EXPECT_GT(keys.keys_pressed, 200) << "the focus was walked, not jumped";
    for (const char* screen : {"PrivacyPolicy", "Splash", "Main", "GamePlayBus", "ModeSelectionBus",
                               "main menu", "MOde_Raxo", "SampleScene terrain"}) {
        EXPECT_NE(std::find(keys.screens.begin(), keys.screens.end(), screen), keys.screens.end())
            << screen << " was not reached";
    }
    EXPECT_EQ(keys.screens, pointer.screens) << "the keys took another road";
    EXPECT_EQ(keys.cash, pointer.cash);
    EXPECT_EQ(keys.diamonds, pointer.diamonds);
    EXPECT_EQ(keys.purple, pointer.purple);
}
