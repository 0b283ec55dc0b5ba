/*
 * Computes, from the window's size alone, the rectangles of banners, the full-screen ad and the
 * consent form. Nothing is stored, so a caller that draws and a caller that tests a point get the
 * same rectangles as long as they pass the same size. Cards are fractions of the window, while
 * buttons and margins follow the canvas scale.
 */
#include "desktop_ads/ad_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace desktop_ads {

float pixels_per_dp(engine::Vec2 window) {
    return kDpPerReferencePixel * engine::Canvas::scale_for(window);
}

ads_sdk::ScreenSize screen_in_dp(engine::Vec2 window) {
    const float density = pixels_per_dp(window);
    // Written as a negation so that NaN is refused along with zero and negative densities.
    if (!(density > 0)) return {};
    return {std::max(1, static_cast<int>(std::lround(window.x / density))),
            std::max(1, static_cast<int>(std::lround(window.y / density)))};
}

engine::Rect banner_rect(const ads_sdk::BannerInfo& banner, engine::Vec2 window) {
    const float density = pixels_per_dp(window);
    // Capping at the window keeps the offsets below from going negative. At scale 1, 320 dp gives
    // 560 pixels.
    const float w = std::min(window.x, static_cast<float>(banner.width_dp) * density);
    const float h = std::min(window.y, static_cast<float>(banner.height_dp) * density);
    const float left = 0, centre = (window.x - w) / 2, right = window.x - w;
    const float top = 0, middle = (window.y - h) / 2, bottom = window.y - h;
    using P = ads_sdk::AdPosition;
    switch (banner.position) {
        case P::Top:
            return {centre, top, w, h};
        case P::Bottom:
            return {centre, bottom, w, h};
        case P::TopLeft:
            return {left, top, w, h};
        case P::TopRight:
            return {right, top, w, h};
        case P::BottomLeft:
            return {left, bottom, w, h};
        case P::BottomRight:
            return {right, bottom, w, h};
        case P::Center:
            return {centre, middle, w, h};
    }
    return {centre, bottom, w, h};
}

FullScreenLayout full_screen_layout(engine::Vec2 window) {
    const float s = engine::Canvas::scale_for(window);
    const engine::Rect card{window.x * 0.12f, window.y * 0.1f, window.x * 0.76f, window.y * 0.8f};
    const float size = 56 * s;
    return {card, {card.x + card.width - size - 12 * s, card.y + 12 * s, size, size}};
}

ConsentLayout consent_layout(engine::Vec2 window) {
    const float s = engine::Canvas::scale_for(window);
    const engine::Rect card{window.x * 0.2f, window.y * 0.2f, window.x * 0.6f, window.y * 0.6f};
    const float bw = 220 * s, bh = 64 * s, gap = 24 * s;
    const float y = card.y + card.height - bh - 32 * s;
    // Centres both buttons and their gap in the card: at 1280 wide and scale 1, (768 - 464) / 2
    // leaves 152 on either side.
    const float x = card.x + (card.width - 2 * bw - gap) / 2;
    return {card, {x, y, bw, bh}, {x + bw + gap, y, bw, bh}};
}

}  // namespace desktop_ads
