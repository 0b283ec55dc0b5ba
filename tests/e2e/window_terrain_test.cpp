// A pick-up level in a real window under a virtual X display: a player clicks
// from "main menu" through the pick-up list into level 2 (opened by level 1,
// played before), the bot drives the valley road to its stop, and the
// screenshots of the drive and of the passengers getting off are read back and
// checked.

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
#include "game/second_campaign/level_selection_2.h"
#include "game/services/saved_keys.h"
#include "screenshot_checks.h"
#include "scripted_window.h"

using e2e_test::Shot;

TEST(WindowTerrain, FromThePickUpListTheValleyRoadTheBusAndItsStopAreOnScreen) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("window3");
    // Unscaled seconds of the scripted 1/60 s frames: the list's tap opens the
    // level about 6 s later, the bot reaches its one stop some 16 s after that,
    // and the passengers get off for 7 s.
    std::ofstream(dir / "script.txt") << "at 1.0 click Play\n"
                                         "at 1.5 click Pick-up Mode\n"
                                         "at 2.0 click Pick-up Level 2\n"
                                         "at 14.0 screenshot drive.png\n"
                                         "at 28.0 screenshot stop.png\n"
                                         "at 28.1 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        SavedKeys::UnlockLevel(0).set(world.prefs(), SavedValues::Unlocked);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        LevelSelection_2::LevelNo = 7;  // the list's tap decides
        world.scenes().load("main menu");
        autoplay::Autoplay bot(world, paths, /*quiet=*/true);
        bot.add_player(std::make_unique<autoplay::LevelPlayer>(autoplay::kTerrainLevels, paths));
        status = e2e_test::run_scripted_window(world, dir, [&] { bot.tick(); });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        EXPECT_EQ(world.scenes().active_name(), "SampleScene terrain");
        EXPECT_EQ(LevelSelection_2::LevelNo, 1);
    }
    ASSERT_EQ(status, 0);
    const auto drive = desktop::read_png(dir / "drive.png");
    const auto stop = desktop::read_png(dir / "stop.png");
    ASSERT_TRUE(drive && stop) << "the screenshots were not written";
    const Shot d{*drive}, s{*stop};
    const auto grass = [](int r, int g, int b) { return g > r + 30 && g > b + 30; };
    const auto asphalt = [](int r, int g, int b) {
        return std::abs(r - g) < 12 && std::abs(g - b) < 14 && r > 25 && r < 90;
    };
    // The valley line's teal bus, lit or in its own shade: green and blue above
    // red and close together (the grass's green is well above its blue).
    const auto teal = [](int r, int g, int b) {
        return g > r + 25 && b > r + 20 && std::abs(g - b) < 30;
    };
    EXPECT_GT(d.distinct_colours(), 200u) << "the level is blank";
    EXPECT_GT(d.count_below_banner(grass), 20000) << "no hills and fields";
    EXPECT_GT(d.count_below_banner(asphalt), 8000) << "no road ahead";
    EXPECT_GT(d.count_below_banner(teal), 2400) << "the bus is not in view";
    // The stop's own view: the held bus beside the road, the grass of the verge.
    EXPECT_GT(s.distinct_colours(), 200u);
    EXPECT_GT(s.count_below_banner(teal), 1500) << "the held bus is not in the stop's view";
    EXPECT_GT(s.count_below_banner(grass), 20000);
    // Grass, road and hills, each shaded: no one colour fills the view.
    EXPECT_LT(d.largest_colour_share(), 0.5);
    EXPECT_LT(s.largest_colour_share(), 0.5);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
