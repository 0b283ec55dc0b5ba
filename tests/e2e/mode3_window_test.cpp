// Mode 3 in a real window under a virtual X display: the bot plays level 3 (the
// red signal, then a right turn); a screenshot while it waits at the red light
// shows the signal lit red, one before the turn the HUD's right indicator lamp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "desktop/lsan_options.h"
#include "desktop/png_io.h"
#include "desktop/virtual_display.h"
#include "engine/engine.h"
#include "game/services/cross_scene.h"
#include "scripted_window.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The unscaled times of the bot's first lines starting with each of `marks`, in a
// headless run of the same frames the scripted window steps.
std::vector<double> times_of(const std::vector<std::string>& marks) {
    engine::LogCapture quiet;
    engine::World world;
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    world.scenes().load("MOde3");
    auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "MOde3");
    std::vector<double> at(marks.size(), -1);
    const auto seen = [&](const std::string& mark) {
        const auto& story = bot->stats().story;
        return std::any_of(story.begin(), story.end(),
                           [&](const std::string& l) { return l.rfind(mark, 0) == 0; });
    };
    while (world.time().unscaled_time() < 200 && std::count(at.begin(), at.end(), -1) > 0) {
        bot->tick();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (at[i] < 0 && seen(marks[i])) at[i] = world.time().unscaled_time();
        }
        world.step(kFrame);
    }
    return at;
}

int count_pixels(const desktop::RgbaImage& image, int (*pick)(int, int, int)) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        n += pick(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
    }
    return n;
}

int lamp_red(int r, int g, int b) {
    return r > 200 && g < 70 && b < 70;
}
int lamp_green(int r, int g, int b) {
    return g > 215 && r < 100 && b < 120;
}

}  // namespace

TEST(Mode3Window, TheRedSignalAndTheBlinkingIndicatorAreOnScreen) {
    const auto& display = desktop_test::VirtualDisplay::get();
    if (!display.available()) GTEST_SKIP() << display.reason();
    cross_scene::mode3_level = 2;
    cross_scene::selected_bus = 0;
    const std::vector<double> at = times_of({"driver: red light", "driver: indicator right"});
    ASSERT_GT(at[0], 0) << "the bot never met the red light";
    ASSERT_GT(at[1], at[0]) << "the bot never indicated right after the signal";
    // In the middle of a lit half of the lamp's 0.8 s blink, after the press.
    const double lit = std::ceil((at[1] + 0.2) / 0.8) * 0.8 + 0.2;

    const auto dir = e2e_test::fresh_run_dir("mode3-window");
    std::ofstream(dir / "script.txt") << "at " << at[0] + 5.0 << " screenshot red.png\n"
                                      << "at " << lit << " screenshot indicator.png\n"
                                      << "at " << lit + 0.1 << " quit\n";
    int status = -1;
    {
        engine::LogCapture quiet;
        engine::World world;
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        world.scenes().load("MOde3");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "MOde3");
        status = e2e_test::run_scripted_window(world, dir, [&] { bot->tick(); });
        if (status == 2) GTEST_SKIP() << "no window could be opened here";
    }
    ASSERT_EQ(status, 0);
    const auto red = desktop::read_png(dir / "red.png");
    const auto indicator = desktop::read_png(dir / "indicator.png");
    ASSERT_TRUE(red && indicator) << "the screenshots were not written";
    // The bus's tail lamps are red in both; the lit signal heads only while it waits.
    EXPECT_GT(count_pixels(*red, lamp_red), count_pixels(*indicator, lamp_red) + 20);
    // The HUD's right arrow lamp is lit in the second, and no lamp in the first.
    EXPECT_GT(count_pixels(*indicator, lamp_green), 800);
    EXPECT_LT(count_pixels(*red, lamp_green), 100);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
