// The ad network's layout rule, checked on every screen a new player's journey
// shows: at three window sizes, no control a player can press lies under a
// visible banner or the rectangle ad, and each screen's title is clear of them.
// The headless journey is laid out as the window would draw it, a few times a
// second of game time, with the SDK told each window size in turn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "desktop/ui_layout.h"
#include "desktop_ads/ad_layout.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/engine.h"

namespace {

// Overlap of more than a sliver: anti-aliased edges that touch do not count.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

bool ends_with(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The widget a press at the item's centre reaches is the item's own.
// Tells the SDK the screen it is on, as the window's ad overlay does each frame.
void sync_screen(engine::World& world, engine::Vec2 window) {
    desktop_ads::AdOverlay overlay;
    overlay.sync(world, window);
}

struct Check {
    std::map<std::string, std::string> faults;  // what -> where first seen
    std::set<std::string> screens;

    void look(engine::World& world, ads_sdk::MobileAds& sdk) {
        if (sdk.full_screen_ad() || sdk.consent_form_showing()) return;
        for (const engine::Vec2 size :
             {engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}, engine::Vec2{1024, 768}}) {
            sync_screen(world, size);
            std::vector<engine::Rect> ads;
            for (const ads_sdk::BannerInfo& b : sdk.visible_banners())
                ads.push_back(desktop_ads::banner_rect(b, size));
            const std::vector<desktop::UiItem> items = desktop::layout_ui(world, size);
            const std::string where = world.scenes().active_name() + " at " +
                                      std::to_string(static_cast<int>(size.x)) + "x" +
                                      std::to_string(static_cast<int>(size.y));
            for (const desktop::UiItem& item : items) {
                const std::string& name = item.object->name();
                const bool control = (item.kind == desktop::UiItemKind::ButtonFace ||
                                      (item.kind == desktop::UiItemKind::Image && item.button) ||
                                      item.kind == desktop::UiItemKind::Slider ||
                                      item.kind == desktop::UiItemKind::Dial ||
                                      item.kind == desktop::UiItemKind::InputField) &&
                                     desktop::press_reaches(items, item);
                const bool title = item.kind == desktop::UiItemKind::Text &&
                                   ends_with(name, " Title") && item.rect.width > 0;
                if (control || title) screens.insert(world.scenes().active_name() + ": " + name);
                if (!control && !title) continue;
                for (const engine::Rect& ad : ads) {
                    if (overlaps(item.rect, ad))
                        faults.emplace(name + (title ? " (title)" : " (control)"), where);
                }
            }
        }
        sync_screen(world, {1280, 720});
    }
};

}  // namespace

TEST(AdsLayout, NoControlOrTitleOfTheJourneysScreensLiesUnderAnAd) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-ads-layout-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Check check;
    bool finished = false;
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(dir / "prefs.json");
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        sync_screen(world, {1280, 720});
        world.scenes().load("PrivacyPolicy");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "PrivacyPolicy");
        double next_look = 0;
        world.run_until(
            [&] {
                bot->tick();
                if (world.time().unscaled_time() >= next_look) {
                    check.look(world, sdk);
                    next_look = world.time().unscaled_time() + 0.25;
                }
                return bot->done();
            },
            4000.0);
        finished = bot->succeeded();
    }
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(finished);
    // The journey shows the menus, the garage, the lists, levels and their panels.
    EXPECT_GT(check.screens.size(), 60u);
    std::string all;
    for (const auto& [what, where] : check.faults) all += "  " + what + " in " + where + "\n";
    EXPECT_TRUE(check.faults.empty()) << "under an ad:\n" << all;
}
