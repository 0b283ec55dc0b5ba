// A new player's whole journey by the keys alone: the bot walks the focus to
// every button with the arrows and presses it with Enter (app/autoplay/key_hands.h),
// never tapping one, through both campaigns' menus, lists and level panels, and
// ends where the pointer's journey ends, with the same winnings. And a key held
// through a level's introduction, through the input a run with no window has.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "app/controls.h"
#include "content/content.h"
#include "desktop/windowless_input.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/engine.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/common/level_events.h"
#include "vehicle/player_input.h"
#include "vehicle/vehicle_controller.h"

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

namespace {

// A player who leans on Up from half a second into the level and never lets go.
class HoldsUp : public desktop::InputTap {
public:
    static constexpr double kAt = 0.5;
    std::vector<desktop::InputEvent> inject(engine::World& world, engine::Vec2) override {
        if (sent_ || world.time().unscaled_time() < kAt) return {};
        sent_ = true;
        return {desktop::InputEvent::key_event("Up", true)};
    }
    bool exclusive() const override { return true; }

private:
    bool sent_ = false;
};

}  // namespace

// Up pressed during the introduction works the focus (the bus is not the player's
// yet); the same Up, still held, drives the moment the level hands the bus over.
TEST(KeysOnlyJourney, UpHeldThroughTheIntroductionDrivesOnceTheBusIsThePlayers) {
    engine::LogCapture quiet;
    engine::World world;
    world.prefs().open(fresh_prefs("busgame-held-up"));
    content::register_scenes(world.scenes(), content::default_content_paths());
    ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
    LevelSelectionBusSimu::LevelNo = 0;
    Garage::_index = 0;
    world.scenes().load("GamePlayBus");
    desktop::WindowlessInput input(game_controls(), std::make_shared<HoldsUp>(),
                                   {std::make_shared<desktop_ads::AdOverlay>()}, {1280, 720},
                                   keys_drive_the_bus);
    const auto frame = [&] {
        input.before_step(world, 1.0f / 60);
        world.step(1.0 / 60);
        input.after_step(world);
    };
    const std::string throttle(vehicle::PlayerInput::kThrottleAxis);
    float throttle_before = 1;  // on the last frame before the hand-over
    while (!keys_drive_the_bus(world) && world.time().unscaled_time() < 120) {
        frame();
        throttle_before = world.input().axis(throttle);
    }
    ASSERT_TRUE(keys_drive_the_bus(world)) << "the level never handed the bus over";
    EXPECT_GT(world.time().unscaled_time(), HoldsUp::kAt + 1) << "no introduction to hold Up in";
    EXPECT_EQ(throttle_before, 0.0f) << "the focus had Up at the end of the introduction";

    const double handed_over = world.time().unscaled_time();
    while (world.time().unscaled_time() < handed_over + 4) frame();
    const auto* level = world.find_object("GameController")->get_component<kit::LevelEvents>();
    const auto* bus = level->bus().get_component<vehicle::VehicleController>();
    EXPECT_GT(world.input().axis(throttle), 0.9f);
    EXPECT_GT(bus->forward_speed(), 2.0f) << "the held Up drove without a second press";
}
