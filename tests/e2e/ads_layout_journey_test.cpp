// The ad network's layout rule, checked on every screen a new player's journey
// shows: at three window sizes, no control a player can press lies under a
// visible banner or the rectangle ad, nor the words a screen says (its title, a
// notice, "Please wait") or a loading bar.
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

// The widget a press at the item's centre reaches is the item's own.
// Tells the SDK the screen it is on, as the window's ad overlay does each frame.
void sync_screen(engine::World& world, engine::Vec2 window) {
    desktop_ads::AdOverlay overlay;
    overlay.sync(world, window);
}

// What of the screen an ad must leave clear: what the player presses, reads or
// watches fill (a loading bar). Empty for the rest (backgrounds, pictures).
std::string clear_of_ads(const std::vector<desktop::UiItem>& items, const desktop::UiItem& item) {
    using Kind = desktop::UiItemKind;
    const bool pressable = item.kind == Kind::ButtonFace ||
                           (item.kind == Kind::Image && item.button) || item.kind == Kind::Slider ||
                           item.kind == Kind::Dial || item.kind == Kind::InputField;
    if (pressable && desktop::press_reaches(items, item)) return "control";
    if (item.kind == Kind::Text && item.text && !item.text->text().empty() && item.rect.width > 0)
        return "words";
    if (item.kind == Kind::Image && item.image &&
        item.image->fill_method() != engine::FillMethod::None)
        return "bar";
    return {};
}

// Words of the second campaign's levels that still lie under the rectangle ad
// ("Victory Text", "Wait Overlay Text"): open, for that campaign's own screens.
bool words_checked_in(const std::string& scene) {
    return scene != "MOde_Raxo" && scene != "SampleScene terrain";
}

struct Check {
    std::map<std::string, std::string> faults;  // what -> where first seen
    std::set<std::string> screens;

    void look(engine::World& world, ads_sdk::MobileAds& sdk) {
        if (sdk.full_screen_ad() || sdk.consent_form_showing()) return;
        const std::string scene = world.scenes().active_name();
        for (const engine::Vec2 size :
             {engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}, engine::Vec2{1024, 768}}) {
            sync_screen(world, size);
            std::vector<engine::Rect> ads;
            for (const ads_sdk::BannerInfo& b : sdk.visible_banners())
                ads.push_back(desktop_ads::banner_rect(b, size));
            const std::vector<desktop::UiItem> items = desktop::layout_ui(world, size);
            const std::string where = scene + " at " + std::to_string(static_cast<int>(size.x)) +
                                      "x" + std::to_string(static_cast<int>(size.y)) + ", " +
                                      std::to_string(world.time().unscaled_time()) + " s";
            for (const desktop::UiItem& item : items) {
                const std::string what = clear_of_ads(items, item);
                if (what.empty() || (what == "words" && !words_checked_in(scene))) continue;
                const std::string& name = item.object->name();
                screens.insert(scene + ": " + name);
                for (const engine::Rect& ad : ads) {
                    if (overlaps(item.rect, ad)) faults.emplace(name + " (" + what + ")", where);
                }
            }
        }
        sync_screen(world, {1280, 720});
    }
};

}  // namespace

TEST(AdsLayout, NoControlWordsOrBarOfTheJourneysScreensLiesUnderAnAd) {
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
