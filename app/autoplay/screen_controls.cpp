/*
 * Gives the bot its view of the window: what can be pressed and what the ads cover.
 * reachable_controls runs one UI layout pass and narrows it to input items that a press would
 * reach, while ad_rects asks the ad SDK for areas in the same window, so overlaps can compare
 * rectangles from both. Nothing is cached here, so results describe the moment of the call.
 */
#include "app/autoplay/screen_controls.h"

#include <algorithm>

#include "ads_sdk/mobile_ads.h"
#include "desktop/ui_layout.h"
#include "desktop_ads/ad_layout.h"
#include "engine/object.h"

namespace autoplay {

namespace {

bool is_control(const desktop::UiItem& item) {
    using K = desktop::UiItemKind;
    return item.kind == K::ButtonFace || (item.kind == K::Image && item.button) ||
           item.kind == K::Slider || item.kind == K::Dial || item.kind == K::InputField;
}

}  // namespace

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // The nearer right edge minus the farther left edge; it is negative when the two are apart.
    // Spans 0 to 100 and 99.5 to 200 share 0.5, which is not counted.
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::vector<engine::Rect> ad_rects(engine::World& world, engine::Vec2 window) {
    std::vector<engine::Rect> out;
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    if (!sdk) return out;
    if (sdk->full_screen_ad() || sdk->consent_form_showing()) {
        out.push_back({0, 0, window.x, window.y});
        return out;
    }
    for (const ads_sdk::BannerInfo& b : sdk->visible_banners())
        out.push_back(desktop_ads::banner_rect(b, window));
    return out;
}

std::vector<ScreenControl> reachable_controls(engine::World& world, engine::Vec2 window) {
    const std::vector<desktop::UiItem> items = desktop::layout_ui(world, window);
    std::vector<ScreenControl> out;
    for (const desktop::UiItem& item : items) {
        if (!is_control(item) || item.rect.width <= 0 || !desktop::press_reaches(items, item))
            continue;
        // An item drawn twice (an image and its field or face) is one control.
        const std::string& name = item.object->name();
        // Name and exact centre must both match, so same-named buttons in different places stay
        // separate.
        const auto same = std::find_if(out.begin(), out.end(), [&](const ScreenControl& c) {
            return c.name == name && c.rect.center().x == item.rect.center().x &&
                   c.rect.center().y == item.rect.center().y;
        });
        ScreenControl& c = same != out.end() ? *same : out.emplace_back();
        c.name = name;
        c.rect = item.rect;
        // Flags add up over the merged items, while the rectangle is that of the last one.
        c.dial = c.dial || item.dial != nullptr;
        c.held = c.held || item.button != nullptr;
        c.field = c.field || item.field != nullptr;
    }
    return out;
}

}  // namespace autoplay
