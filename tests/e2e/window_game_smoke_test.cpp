// The game in a real window under a virtual X display: a new player clicks
// through from the privacy notice to Mode 1 level 1 (the bot presses the buttons,
// through the same clicks a pointer makes) and drives it through the city, with a
// boarding at the stop; a player at the menu opens the avatar and flag choosers
// and the garage. The screenshots are read back and checked, and kept in the
// build tree (screenshots/) for a person to look at.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

namespace {

// Where the screenshots are kept: the build tree's screenshots/ folder.
std::filesystem::path kept_screenshots() {
    const std::filesystem::path dir = BUSGAME_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

void keep(const std::filesystem::path& from, const std::string& name) {
    std::filesystem::copy_file(from / name, kept_screenshots() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST(WindowGame, ANewPlayerReachesModeOneAndTheScreensShowTextAndTheBus) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir =
        std::filesystem::temp_directory_path() / ("busgame-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Unscaled seconds of the scripted 1/60 s frames: the first-run profile shows
    // at 9 s, at 64 s the passengers walk to the bus at the stop, and by 78 s the
    // bot drives level 1 through the city after the passengers boarded.
    std::ofstream(dir / "script.txt") << "at 9.0 screenshot menu.png\n"
                                         "at 64.0 screenshot boarding.png\n"
                                         "at 78.0 screenshot level.png\n"
                                         "at 78.1 quit\n";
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
    const auto boarding = desktop::read_png(dir / "boarding.png");
    const auto level = desktop::read_png(dir / "level.png");
    ASSERT_TRUE(menu && boarding && level) << "the screenshots were not written";
    for (const char* name : {"menu.png", "boarding.png", "level.png"}) keep(dir, name);
    const Shot m{*menu}, stop{*boarding}, l{*level};
    EXPECT_GT(m.distinct_colours(), 40u) << "the menu is blank";
    EXPECT_GT(l.distinct_colours(), 200u) << "the level is blank";
    // White text on the menu's dark panels.
    EXPECT_GT(
        m.count_below_banner([](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
        80);
    // The selected bus (school yellow) fills a good part of the chase camera's view.
    const auto yellow = [](int r, int g, int bl) {
        return r > 150 && g > 110 && bl < 90 && r - bl > 100;
    };
    EXPECT_GT(l.count_below_banner(yellow), 2400) << "the bus is not in view";
    // A street around it: grey road and pavements, and buildings that are neither
    // grass nor sky.
    EXPECT_GT(l.count_below_banner([](int r, int g, int bl) {
        return std::abs(r - g) < 12 && std::abs(g - bl) < 14 && r > 40 && r < 200;
    }),
              20000)
        << "no road and pavements";
    EXPECT_GT(l.count_below_banner([](int r, int g, int bl) {
        const bool grass = g > r + 30 && g > bl + 30;
        const bool sky = bl > r + 40 && bl > 180;
        const bool grey = std::abs(r - g) < 12 && std::abs(g - bl) < 14;
        return !grass && !sky && !grey && !(r > 150 && g > 110 && bl < 90);
    }),
              8000)
        << "no buildings";
    // At the stop: the shelter's blue roof, the bus, and the passengers' clothes.
    EXPECT_GT(stop.count_near(36, 102, 219, 40), 400) << "the shelter is not in the boarding view";
    EXPECT_GT(stop.count_below_banner(yellow), 3000) << "the bus is not at the stop";
    std::filesystem::remove_all(dir);
}

// A player at the menu opens the avatar and the flag choosers and the garage: the
// choosers show drawn faces and flags, the garage the first bus on its wheels.
TEST(WindowGame, TheChoosersShowPicturesAndTheGarageItsBuses) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir =
        std::filesystem::temp_directory_path() / ("busgame-garage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "at 1.0 click Profile\n"
                                         "at 1.5 click Choose Avatar\n"
                                         "at 2.2 screenshot avatars.png\n"
                                         "at 2.4 click Avatar Chooser Close\n"
                                         "at 2.8 click Choose Flag\n"
                                         "at 3.5 screenshot flags.png\n"
                                         "at 3.7 click Flag Chooser Close\n"
                                         "at 4.0 click Profile Close\n"
                                         "at 4.4 click Play\n"
                                         "at 6.0 screenshot garage.png\n"
                                         "at 6.1 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        // A returning player: a saved name, so no first-run panel.
        world.prefs().set_string("name", "Alex");
        world.prefs().set_int("PF_Panel", 10);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load("Main");
        WindowedOptions w;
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
                desktop_test::keep_loaded_libraries();
                drivers_kept = true;
            }
        });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
    }
    ASSERT_EQ(status, 0) << "a click of the script did not land";
    const auto avatars = desktop::read_png(dir / "avatars.png");
    const auto flags = desktop::read_png(dir / "flags.png");
    const auto garage = desktop::read_png(dir / "garage.png");
    ASSERT_TRUE(avatars && flags && garage) << "the screenshots were not written";
    for (const char* name : {"avatars.png", "flags.png", "garage.png"}) keep(dir, name);
    const Shot a{*avatars}, f{*flags}, g{*garage};
    // Faces: the skin tones of the six avatars and their eyes' whites.
    EXPECT_GT(a.count_near(242, 199, 158), 300) << "no fair skin";
    EXPECT_GT(a.count_near(140, 94, 64), 200) << "no dark skin";
    // Flags: Japan's red disc, Sweden's blue and yellow, Brazil's green.
    EXPECT_GT(f.count_near(189, 0, 38), 150) << "no Japanese flag";
    EXPECT_GT(f.count_near(0, 107, 168), 150) << "no Swedish flag";
    EXPECT_GT(f.count_near(0, 153, 56), 150) << "no Brazilian flag";
    // The garage: the school bus on the turntable, on black tyres.
    EXPECT_GT(g.count_below_banner([](int r, int gr, int b) {
        return r > 150 && gr > 110 && b < 90 && r - b > 100;
    }),
              2000)
        << "the bus is not on the turntable";
    EXPECT_GT(g.count_near(18, 18, 20, 10), 100) << "no tyres";
    std::filesystem::remove_all(dir);
}
