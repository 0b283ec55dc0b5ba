// The game in a real window under a virtual X display: a new player clicks
// through from the privacy notice to Mode 1 level 1 (the bot presses the buttons,
// through the same clicks a pointer makes) past every screen of the menu, and
// drives it through the city with the road help on screen, a boarding at the stop,
// a pause and the complete panel; a player at the menu opens the avatar and flag
// choosers, the garage and each mode's level list. The screenshots are read back
// and checked, and kept in the build tree (screenshots/) for a person to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "app/road_help/help_drawing.h"
#include "app/road_help/help_layout.h"
#include "content/content.h"
#include "desktop/lsan_options.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "engine/render/daylight.h"
#include "engine/render/sky.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"
#include "game/services/level_records.h"
#include "screenshot_checks.h"
#include "scripted_window.h"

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

// A screen a player reaches: the file, and what it is for the failure message.
struct Screen {
    const char* file;
    const char* what;
};

// Each screen is a screen (not blank, with the white of its text) and differs
// clearly from the one before it, so a click that did not change the screen fails.
void expect_screens(const std::filesystem::path& dir, const std::vector<Screen>& screens) {
    std::optional<Shot> before;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        const auto image = desktop::read_png(dir / s.file);
        ASSERT_TRUE(image) << s.file << " was not written";
        keep(dir, s.file);
        const Shot shot{*image};
        EXPECT_GT(shot.distinct_colours(), 30u) << "blank";
        EXPECT_GT(shot.count_near(255, 255, 255, 30), 60) << "no text";
        if (before) {
            EXPECT_GT(shot.share_changed(*before), 0.015) << "the same as the screen before";
        }
        before = shot;
    }
}

// The level's own sky at dusk for a while of unscaled time, then its own hour
// again: the same street seen at another time of day.
class DuskFor {
public:
    DuskFor(double from, double to) : from_(from), to_(to) {}
    void update(engine::World& world) {
        const double t = world.time().unscaled_time();
        const bool now = t >= from_ && t < to_;
        if (now == on_) return;
        engine::Material& sky = engine::sky_material(world);
        if (now) own_hour_ = engine::time_of_day(world);
        engine::set_time_of_day(sky, now ? 19.9f : own_hour_);
        on_ = now;
    }

private:
    double from_, to_;
    bool on_ = false;
    float own_hour_ = engine::kDefaultTimeOfDay;
};

// The street near the stop drawn at low and, a tenth of a second later, at high (noon),
// then at dusk; the toll plaza ahead at medium. Each is a street, not one colour;
// at high the sun's shadows darken the road beside and under the bus; at dusk the
// street is darker and more windows are lit than at noon.
void expect_the_look(const std::filesystem::path& dir, const Shot& noon_high) {
    const auto low = desktop::read_png(dir / "boarding-low.png");
    const auto dusk = desktop::read_png(dir / "dusk.png");
    const auto toll = desktop::read_png(dir / "toll.png");
    ASSERT_TRUE(low && dusk && toll) << "the look's screenshots were not written";
    for (const char* name : {"boarding-low.png", "dusk.png", "toll.png"}) keep(dir, name);
    const Shot noon_low{*low}, evening{*dusk}, plaza{*toll};
    for (const Shot* s : {&noon_low, &noon_high, &evening, &plaza})
        EXPECT_GT(s->distinct_colours(), 300u) << "a street drawn in a few colours";
    const auto yellow = [](int r, int g, int b) {
        return r > 150 && g > 110 && b < 90 && r - b > 100;
    };
    // The bus in the middle of the chase view (the controls at the sides are orange too).
    const engine::Rect middle{0.3f * 800, 0, 0.4f * 800, 450};
    const engine::Rect bus =
        noon_high.box_of([&](int r, int g, int b) { return yellow(r, g, b); }, middle);
    ASSERT_GT(bus.width, 40) << "no bus in the middle of the view";
    const engine::Rect beside{bus.x - 0.8f * bus.width, bus.y + 0.5f * bus.height,
                              1.85f * bus.width, 0.7f * bus.height};
    // Darker at high than at low, not just different (the bus moved a few frames'
    // worth between the two, and the surfaces' grain goes both ways).
    const int shade = noon_high.count_darker_in(beside, noon_low, 60);
    const int glare = noon_low.count_darker_in(beside, noon_high, 60);
    EXPECT_GT(shade, glare + 1000) << "no shadow beside and under the bus at noon on high";
    EXPECT_LT(evening.mean_brightness(), 0.75 * noon_high.mean_brightness())
        << "dusk is as bright as noon";
    const auto lit_window = [](int r, int g, int b) {
        return r > 170 && g > 120 && b < 150 && r - b > 70;
    };
    const int rows_from = 450 * 20 / 100, rows_to = 450 * 45 / 100;
    EXPECT_GT(evening.count_in(rows_from, rows_to, lit_window),
              3 * noon_high.count_in(rows_from, rows_to, lit_window) / 2)
        << "no more windows lit at dusk than at noon";
    // The plaza's lit lane signs over the road.
    EXPECT_GT(plaza.count_near(51, 242, 89, 40), 30) << "no toll plaza ahead";
}

}  // namespace

TEST(WindowGame, ANewPlayerReachesModeOneAndTheScreensShowTextTheBusAndTheRoadHelp) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("window");
    // Unscaled seconds of the scripted 1/60 s frames along a new player's journey
    // (the bot accepts the privacy notice at once; the test below looks at it): the
    // splash, the first-run profile, the menu's screens, an interstitial, the mode and level
    // lists, the loading screens (the loading bar fills in a fraction of a second
    // from about 29 s); at 63 s the passengers walk to the bus at the stop, at 77 s
    // the bot drives level 1 through the city after the passengers boarded; the
    // player pauses (the pause panel is up from 88 s), resumes, at 109 s the bus
    // drives under the toll plaza's canopy, and the level's complete panel is up
    // from about 129 s until the bot leaves it at about 131 s (the bot, like a
    // player, does not drive under the pause and resume covers).
    std::ofstream(dir / "script.txt") << "at 2.0 screenshot splash.png\n"
                                         "at 5.3 screenshot first-run.png\n"
                                         "at 7.0 screenshot profile.png\n"
                                         "at 9.0 screenshot menu.png\n"
                                         "at 9.6 screenshot settings.png\n"
                                         "at 10.8 screenshot exit.png\n"
                                         "at 12.8 screenshot garage-new.png\n"
                                         "at 15.5 screenshot interstitial.png\n"
                                         "at 17.2 screenshot modes.png\n"
                                         "at 23.1 screenshot mode1-list.png\n"
                                         "at 28.9 screenshot loading-1.png\n"
                                         "at 28.95 screenshot loading-2.png\n"
                                         "at 29.0 screenshot loading-3.png\n"
                                         "at 29.1 screenshot loading-4.png\n"
                                         "at 29.5 screenshot loading.png\n"
                                         "at 62.1 graphics low\n"
                                         "at 63.0 screenshot boarding-low.png\n"
                                         "at 63.02 graphics high\n"
                                         "at 63.1 screenshot boarding.png\n"
                                         "at 65.6 screenshot dusk.png\n"
                                         "at 66.3 graphics low\n"
                                         "at 77.1 screenshot level.png\n"
                                         "at 78.1 key Escape down\n"
                                         "at 78.2 key Escape up\n"
                                         "at 88.6 screenshot pause.png\n"
                                         "at 89.1 click Resume\n"
                                         "at 103.0 graphics medium\n"
                                         "at 103.1 screenshot toll.png\n"
                                         "at 103.2 graphics low\n"
                                         "at 109.1 screenshot toll-canopy.png\n"
                                         "at 130.1 screenshot complete.png\n"
                                         "at 130.2 quit\n";
    int status = -1;
    engine::Rect loading_bar, figures_box;
    std::string figures_text;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        // The script's times follow the journey with an ad at every call.
        ads_sdk::NetworkConfig every_ad;
        every_ad.frequency_cap = 0;
        ads_sdk::MobileAds sdk(world, every_ad);
        world.scenes().load("PrivacyPolicy");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy");
        DuskFor dusk(64.1, 66.1);
        status = e2e_test::run_scripted_window(world, dir, [&] {
            bot->tick();
            dusk.update(world);
            // The loading bar lives only as long as the menu's scene.
            if (loading_bar.width == 0)
                loading_bar = e2e_test::rect_of(world, "Mode 1 Loading Bar");
        });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        EXPECT_EQ(world.scenes().active_name(), "GamePlayBus");
        figures_box = e2e_test::rect_of(world, "Reward Text");
        const auto* figures = engine::find_widget<engine::Text>(world, "Reward Text");
        ASSERT_TRUE(figures);
        figures_text = figures->text();
    }
    ASSERT_EQ(status, 0);
    expect_screens(dir, {{"splash.png", "the splash"},
                         {"first-run.png", "the first-run profile"},
                         {"profile.png", "the profile"},
                         {"menu.png", "the main menu"},
                         {"settings.png", "the settings"},
                         {"exit.png", "the exit question"},
                         {"garage-new.png", "the garage"},
                         {"interstitial.png", "the test interstitial"},
                         {"modes.png", "the mode selection"},
                         {"mode1-list.png", "the Mode 1 level list"},
                         {"loading.png", "the Mode 1 loading screen"}});
    const auto menu = desktop::read_png(dir / "menu.png");
    const auto boarding = desktop::read_png(dir / "boarding.png");
    const auto level = desktop::read_png(dir / "level.png");
    const auto pause = desktop::read_png(dir / "pause.png");
    const auto complete = desktop::read_png(dir / "complete.png");
    ASSERT_TRUE(menu && boarding && level && pause && complete)
        << "the screenshots were not written";
    for (const char* name : {"boarding.png", "level.png", "pause.png", "complete.png"})
        keep(dir, name);
    const Shot m{*menu}, stop{*boarding}, l{*level}, p{*pause}, c{*complete};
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

    expect_the_look(dir, stop);

    // The road help where its layout puts it: the arrow and its distance in their
    // colour, the speedometer's figures, the map's bus and ringed next objective.
    const road_help::HelpLayout help = road_help::help_layout({800, 450});
    const auto rgb = [](unsigned packed) {
        return std::array<int, 3>{static_cast<int>(packed & 0xFF),
                                  static_cast<int>((packed >> 8) & 0xFF),
                                  static_cast<int>((packed >> 16) & 0xFF)};
    };
    const auto arrow = rgb(road_help::kArrowColour), next = rgb(road_help::kNextColour);
    EXPECT_GT(l.count_near_in(help.arrow, arrow[0], arrow[1], arrow[2]), 200) << "no arrow";
    EXPECT_GT(l.count_near_in(help.speedometer, 255, 255, 255, 40), 40) << "no speedometer";
    EXPECT_GT(l.count_near_in(help.map, arrow[0], arrow[1], arrow[2]), 10) << "no bus on the map";
    EXPECT_GT(l.count_near_in(help.map, next[0], next[1], next[2]), 20)
        << "no next objective on the map";
    // Not over the pause or the complete panel.
    for (const Shot* s : {&p, &c}) {
        EXPECT_LT(s->count_near_in(help.arrow, arrow[0], arrow[1], arrow[2]), 5);
        EXPECT_LT(s->count_near_in(help.map, next[0], next[1], next[2]), 5);
    }
    EXPECT_GT(p.share_changed(l), 0.3) << "the pause panel is not up";
    EXPECT_GT(c.share_changed(p), 0.1) << "the complete panel is not up";
    // The panel's own colour over a good part of the screen: an ad or the cover
    // caught instead (the ending's timing moved) has none of it.
    EXPECT_GT(c.count_near(20, 26, 41, 6), 800 * 450 / 6) << "the complete panel is not up";
    EXPECT_GT(c.count_near(255, 255, 255, 30), 200) << "no text on the complete panel";
    // The panel's figures where its layout puts them: three lines of white text,
    // the time the bot drove, the stop's four passengers and the reward.
    EXPECT_GT(c.count_near_in(figures_box, 255, 255, 255, 30), 150)
        << "no figures";  // a line alone: ~70
    EXPECT_TRUE(figures_text.starts_with("Driving time ")) << figures_text;
    EXPECT_NE(figures_text.find("Passengers carried 4"), std::string::npos) << figures_text;

    // Under the toll plaza's canopy the chase camera comes in below it: the bus in
    // the middle of the view and the road around it, not the canopy's lit underside
    // (cream) or its orange filling the screen.
    const auto toll_shot = desktop::read_png(dir / "toll-canopy.png");
    ASSERT_TRUE(toll_shot);
    keep(dir, "toll-canopy.png");
    const Shot under{*toll_shot};
    // The bus's paint, sunlit or in its own shade, in the middle of the view.
    const auto paint = [](int r, int g, int b) { return r > 90 && g > 60 && b < 90 && r - b > 60; };
    const engine::Rect bus = under.box_of(paint, {0.3f * 800, 0.3f * 450, 0.4f * 800, 0.6f * 450});
    EXPECT_GT(bus.width, 40) << "the bus is not in the middle of the chase view";
    EXPECT_GT(bus.height, 60) << "the bus is not in the middle of the chase view";
    EXPECT_LT(under.count_near(255, 247, 217, 20), 800 * 450 / 50) << "inside the canopy's lamp";
    EXPECT_LT(under.count_near(242, 143, 36, 30), 800 * 450 / 10) << "inside the canopy";

    // The loading bar part-way along, once, as it fills: its fill colour over some
    // of its length and not all of it.
    ASSERT_GT(loading_bar.width, 0) << "no loading bar was laid out";
    double most_part_way = 0;
    for (const char* name : {"loading-1.png", "loading-2.png", "loading-3.png", "loading-4.png"}) {
        const auto shot = desktop::read_png(dir / name);
        ASSERT_TRUE(shot) << name;
        const double filled = Shot{*shot}.share_near_in(loading_bar, 64, 217, 89, 40);
        if (filled > 0.05 && filled < 0.95) {
            most_part_way = std::max(most_part_way, filled);
            keep(dir, name);
        }
    }
    EXPECT_GT(most_part_way, 0.05) << "the bar was never seen part-way";
    std::filesystem::remove_all(dir);
}

// A player at the menu opens the avatar and the flag choosers and the garage: the
// choosers show drawn faces and flags, the garage the first bus on its wheels and
// each of the others in its own paint; then
// the mode selection and the other modes' level lists.
TEST(WindowGame, TheChoosersShowPicturesTheGarageItsBusesAndEachModeItsList) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("garage");
    // Where the menu's layout puts what the screenshots are checked for.
    struct {
        engine::Rect daily_card, daily_offer, balances, price, finished_1, finished_2;
    } layout;
    std::ofstream(dir / "script.txt") << "at 0.5 click Daily Reward\n"
                                         "at 1.3 screenshot daily.png\n"
                                         "at 1.5 click Daily Reward Close\n"
                                         "at 2.0 click Profile\n"
                                         "at 2.5 click Choose Avatar\n"
                                         "at 3.2 screenshot avatars.png\n"
                                         "at 3.4 click Avatar Chooser Close\n"
                                         "at 3.8 click Choose Flag\n"
                                         "at 4.5 screenshot flags.png\n"
                                         "at 4.7 click Flag Chooser Close\n"
                                         "at 5.0 click Profile Close\n"
                                         "at 5.4 click Play\n"
                                         "at 7.0 screenshot garage.png\n"
                                         "at 7.3 click Garage Next\n"
                                         "at 7.9 screenshot garage-2.png\n"
                                         "at 8.2 click Garage Next\n"
                                         "at 8.8 screenshot garage-3.png\n"
                                         "at 9.1 click Garage Next\n"
                                         "at 9.7 screenshot garage-4.png\n"
                                         "at 9.75 screenshot garage-double.png\n"
                                         "at 10.0 click Garage Next\n"
                                         "at 10.6 screenshot garage-5.png\n"
                                         "at 10.9 click Garage Next\n"  // back to the first
                                         "at 11.4 click Garage Select\n"
                                         "at 12.2 screenshot modes-again.png\n"
                                         "at 12.4 click Mode 2\n"
                                         "at 15.7 screenshot mode2-list.png\n"
                                         "at 15.9 click Mode 3 Tab\n"
                                         "at 19.2 screenshot mode3-list.png\n"
                                         "at 19.4 click Mode 3 List Back\n"
                                         "at 20.7 click Extra Mode\n"
                                         "at 24.2 screenshot extra-list.png\n"
                                         "at 24.3 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        // A returning player: a saved name, so no first-run panel.
        world.prefs().set_string("name", "Alex");
        world.prefs().set_int("PF_Panel", 10);
        // Mode 2's first level finished once, in 1:23.
        LevelRecords::of(world).finished("Mode 2 level 1", 83.0f);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load("Main");
        status = e2e_test::run_scripted_window(world, dir);
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
        layout.daily_card = e2e_test::rect_of(world, "Daily Reward Panel Card");
        layout.daily_offer = e2e_test::rect_of(world, "Daily Reward Offer");
        layout.balances = e2e_test::rect_of(world, "Garage Balances");
        layout.price = e2e_test::rect_of(world, "Garage Price Tag");
        layout.finished_1 = e2e_test::rect_of(world, "Mode 2 Level 1 Finished");
        layout.finished_2 = e2e_test::rect_of(world, "Mode 2 Level 2 Finished");
    }
    ASSERT_EQ(status, 0) << "a click of the script did not land";
    const auto daily = desktop::read_png(dir / "daily.png");
    const auto double_decker = desktop::read_png(dir / "garage-double.png");
    const auto mode2 = desktop::read_png(dir / "mode2-list.png");
    ASSERT_TRUE(daily && double_decker && mode2) << "the screenshots were not written";
    for (const char* name : {"daily.png", "garage-double.png", "mode2-list.png"}) keep(dir, name);
    // The daily coins' dialog is whole: its card's own colour behind its text, and
    // the coins on offer in green where the layout puts them.
    const Shot d{*daily};
    EXPECT_GT(d.share_near_in(layout.daily_card, 20, 26, 41, 8), 0.5) << "the dialog has no card";
    EXPECT_GT(d.count_near_in(layout.daily_offer, 64, 217, 89, 40), 150) << "no coins on offer";
    // The double-decker on the turntable at 16:9, in its green, in the showroom
    // between the balance bar and the price.
    const Shot dd{*double_decker};
    const engine::Rect showroom{0, layout.balances.y + layout.balances.height, 800,
                                layout.price.y - layout.balances.y - layout.balances.height};
    const engine::Rect green =
        dd.box_of([](int r, int g, int b) { return g > r + 40 && g > b + 20; }, showroom);
    EXPECT_GT(green.width, 200) << "no double-decker";
    EXPECT_GT(green.height, 50) << "no double-decker";
    // Mode 2's first level, finished once, marked with its best time; the second not.
    const Shot m2{*mode2};
    EXPECT_GT(m2.share_near_in(layout.finished_1, 64, 217, 89, 40), 0.4) << "level 1 unmarked";
    EXPECT_LT(m2.share_near_in(layout.finished_2, 64, 217, 89, 40), 0.05) << "level 2 marked";
    const auto avatars = desktop::read_png(dir / "avatars.png");
    const auto flags = desktop::read_png(dir / "flags.png");
    const auto garage = desktop::read_png(dir / "garage.png");
    ASSERT_TRUE(avatars && flags && garage) << "the screenshots were not written";
    for (const char* name : {"avatars.png", "flags.png", "garage.png"}) keep(dir, name);
    const Shot a{*avatars}, f{*flags}, g{*garage};
    // Faces: the skin tones of the six avatars and their eyes' whites.
    EXPECT_GT(a.count_near(242, 199, 158), 300) << "no fair skin";
    EXPECT_GT(a.count_near(140, 94, 64), 200) << "no dark skin";
    // Flags: Switzerland's red, Sweden's blue and yellow, Brazil's green, and the
    // chosen flag, Japan's, in its own red inside its selection frame.
    EXPECT_GT(f.count_near(217, 26, 31), 150) << "no Swiss flag";
    EXPECT_GT(f.count_near(189, 0, 38), 150) << "the chosen flag is tinted";
    EXPECT_GT(f.count_near(0, 107, 168), 150) << "no Swedish flag";
    EXPECT_GT(f.count_near(0, 153, 56), 150) << "no Brazilian flag";
    // The garage: the school bus on the turntable, on black tyres.
    EXPECT_GT(g.count_below_banner([](int r, int gr, int b) {
        return r > 150 && gr > 110 && b < 90 && r - b > 100;
    }),
              2000)
        << "the bus is not on the turntable";
    EXPECT_GT(g.count_near(18, 18, 20, 10), 100) << "no tyres";
    // Each of the other four buses in its own paint: the city bus red, the coach
    // blue, the double-decker green, the minibus white with its blue stripe.
    using Paint = bool (*)(int, int, int);
    struct Other {
        const char* file;
        Paint paint;
        int pixels;  // the minibus is the smallest
    };
    const Other others[] = {
        {"garage-2.png", [](int r, int gr, int b) { return r > 120 && r > 2 * gr && r > 2 * b; },
         2000},
        {"garage-3.png", [](int r, int, int b) { return b > 120 && b > r + 70; }, 2000},
        {"garage-4.png", [](int r, int gr, int b) { return gr > 60 && gr > r + 30 && gr > b + 12; },
         2000},
        {"garage-5.png",
         [](int r, int gr, int b) {
             return r > 170 && gr > 170 && b > 170 && std::abs(r - b) < 25;
         },
         1200},
    };
    for (const auto& [file, paint, pixels] : others) {
        const auto shot = desktop::read_png(dir / file);
        ASSERT_TRUE(shot) << file;
        keep(dir, file);
        EXPECT_GT(Shot{*shot}.count_below_banner(paint), pixels) << file << ": not its bus's paint";
    }
    expect_screens(dir, {{"garage.png", "the garage"},
                         {"modes-again.png", "the mode selection"},
                         {"mode2-list.png", "the Mode 2 level list"},
                         {"mode3-list.png", "the Mode 3 level list"},
                         {"extra-list.png", "the school-bus level list"}});
    std::filesystem::remove_all(dir);
}

// The first screen a new player sees, before anyone accepts it.
TEST(WindowGame, ThePrivacyNoticeShowsItsTextAndItsButtons) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const auto dir = e2e_test::fresh_run_dir("privacy");
    std::ofstream(dir / "script.txt") << "at 0.5 screenshot privacy.png\n"
                                         "at 0.6 quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load("PrivacyPolicy");
        status = e2e_test::run_scripted_window(world, dir);
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
    }
    ASSERT_EQ(status, 0);
    expect_screens(dir, {{"privacy.png", "the privacy notice"}});
    const auto privacy = desktop::read_png(dir / "privacy.png");
    ASSERT_TRUE(privacy);
    // Its two buttons: the blue policy link and the orange Accept.
    const Shot p{*privacy};
    EXPECT_GT(
        p.count_below_banner([](int r, int g, int b) { return b > 180 && r < 120 && g > 90; }),
        2000)
        << "no policy button";
    EXPECT_GT(p.count_below_banner(
                  [](int r, int g, int b) { return r > 220 && g > 130 && g < 190 && b < 80; }),
              2000)
        << "no Accept button";
    std::filesystem::remove_all(dir);
}
