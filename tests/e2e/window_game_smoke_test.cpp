// The game in a real window under a virtual X display: a new player clicks
// through from the privacy notice to Mode 1 level 1 (the bot presses the buttons,
// through the same clicks a pointer makes) and drives it; the screenshots of the
// menu and of the level are read back and checked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "app/windowed.h"
#include "content/content.h"
#include "desktop/lsan_options.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "screenshot_checks.h"

using e2e_test::Shot;

TEST(WindowGame, ANewPlayerReachesModeOneAndTheScreensShowTextAndTheBus) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir =
        std::filesystem::temp_directory_path() / ("busgame-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Unscaled seconds of the scripted 1/60 s frames: the first-run profile shows
    // at 9 s, and by 62 s the bot drives level 1 after the passengers boarded.
    std::ofstream(dir / "script.txt") << "at 9.0 screenshot menu.png\n"
                                         "at 62.0 screenshot level.png\n"
                                         "at 62.1 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load("PrivacyPolicy");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy");
        WindowedOptions w;
        // Small, as software rendering is the slow part of this test.
        w.width = 800;
        w.height = 450;
        w.vsync = false;
        w.fps_cap = 0;
        w.sound = false;
        w.input_script = dir / "script.txt";
        w.screenshot_dir = dir;
        bool drivers_kept = false;
        status = run_windowed(world, w, [&](engine::World&) {
            if (!drivers_kept) {
                // The leak report at exit must still see the GL drivers (lsan_options.h).
                desktop_test::keep_loaded_libraries();
                drivers_kept = true;
            }
            bot->tick();
        });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        EXPECT_EQ(world.scenes().active_name(), "GamePlayBus");
    }
    ASSERT_EQ(status, 0);
    const auto menu = desktop::read_png(dir / "menu.png");
    const auto level = desktop::read_png(dir / "level.png");
    ASSERT_TRUE(menu && level) << "the screenshots were not written";
    const Shot m{*menu}, l{*level};
    EXPECT_GT(m.distinct_colours(), 40u) << "the menu is blank";
    EXPECT_GT(l.distinct_colours(), 200u) << "the level is blank";
    // White text on the menu's dark panels.
    EXPECT_GT(
        m.count_below_banner([](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
        80);
    // The selected bus (school yellow) fills a good part of the chase camera's view.
    const int bus = l.count_below_banner(
        [](int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r - b > 100; });
    EXPECT_GT(bus, 2400) << "the bus is not in view";
    // Road and grass around it.
    EXPECT_GT(l.count_below_banner([](int r, int g, int b) { return g > r + 30 && g > b + 30; }),
              12000);
    std::filesystem::remove_all(dir);
}
