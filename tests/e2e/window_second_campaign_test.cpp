// The second campaign in a real window under a virtual X display: a player
// clicks from "main menu" through the school-bus list into the first Gameplay
// level (the script clicks through the pointer), the bot drives it after the
// introduction, and the screenshots of the menu, the flight over the level's
// country and the level are read back and checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "desktop/lsan_options.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "game/second_campaign/level_selection_d.h"
#include "screenshot_checks.h"
#include "scripted_window.h"

using e2e_test::Shot;

TEST(WindowSecondCampaign, FromMainMenuThroughTheSchoolBusListTheFlightAndTheBusAreOnScreen) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("window2");
    // Unscaled seconds of the scripted 1/60 s frames: the level opens about 6 s
    // in, its introduction flies for 26 s, and the bot then drives.
    std::ofstream(dir / "script.txt") << "at 1.0 screenshot menu.png\n"
                                         "at 1.5 click Play\n"
                                         "at 2.0 click School Bus Mode\n"
                                         "at 2.5 click School Bus Level 1\n"
                                         "at 18.0 screenshot flight.png\n"
                                         "at 38.0 screenshot level.png\n"
                                         "at 38.1 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelection_D::LevelNo = 3;  // the list's tap decides
        world.scenes().load("main menu");
        autoplay::Autoplay bot(world, paths, /*quiet=*/true);
        bot.add_player(std::make_unique<autoplay::LevelPlayer>(autoplay::kGameplayLevels, paths));
        status = e2e_test::run_scripted_window(world, dir, [&] { bot.tick(); });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        EXPECT_EQ(world.scenes().active_name(), "MOde_Raxo");
        EXPECT_EQ(LevelSelection_D::LevelNo, 0);
    }
    ASSERT_EQ(status, 0);
    const auto menu = desktop::read_png(dir / "menu.png");
    const auto flight = desktop::read_png(dir / "flight.png");
    const auto level = desktop::read_png(dir / "level.png");
    ASSERT_TRUE(menu && flight && level) << "the screenshots were not written";
    const Shot m{*menu}, f{*flight}, l{*level};
    EXPECT_GT(m.distinct_colours(), 40u) << "the menu is blank";
    // The title and the buttons' words on the menu's dark backdrop.
    EXPECT_GT(
        m.count_below_banner([](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
        80);
    const auto grass = [](int r, int g, int b) { return g > r + 30 && g > b + 30; };
    const auto asphalt = [](int r, int g, int b) {
        return std::abs(r - g) < 12 && std::abs(g - b) < 14 && r > 25 && r < 90;
    };
    // High over the level: grass with the road winding through it.
    EXPECT_GT(f.count_below_banner(grass), 60000);
    EXPECT_GT(f.count_below_banner(asphalt), 3000);
    EXPECT_GT(l.distinct_colours(), 200u) << "the level is blank";
    // The school run's country: the river the road crosses on its bridge, seen
    // from the flight, and neither view drawn mostly in one colour.
    const auto river = [](int r, int g, int b) { return b > r + 30 && g > r + 15 && b < 170; };
    EXPECT_GT(f.count_below_banner(river), 1500) << "no river in the school run's country";
    EXPECT_LT(f.largest_colour_share(), 0.5);
    EXPECT_LT(l.largest_colour_share(), 0.5);
    // The school bus (yellow) fills a good part of the chase camera's view.
    const int bus = l.count_below_banner(
        [](int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r - b > 100; });
    EXPECT_GT(bus, 2400) << "the bus is not in view";
    EXPECT_GT(l.count_below_banner(grass), 12000);
    std::filesystem::remove_all(dir);
}
