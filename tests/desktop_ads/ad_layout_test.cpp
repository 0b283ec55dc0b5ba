#include "desktop_ads/ad_layout.h"

#include <gtest/gtest.h>

using ads_sdk::AdPosition;
using engine::Rect;
using engine::Vec2;

// The reference window is a landscape phone screen, so a 320 x 50 banner takes as
// much of it as it would on a phone; banners sit where their position says.
TEST(AdLayout, BannersSitAtTheirPositionAtPhoneScale) {
    const Vec2 window{1280, 720};
    const ads_sdk::ScreenSize screen = desktop_ads::screen_in_dp(window);
    EXPECT_EQ(screen.width_dp, 731);
    EXPECT_EQ(screen.height_dp, 411);
    const float w = 320 * 1.75f, h = 50 * 1.75f;
    const std::pair<AdPosition, Rect> cases[] = {
        {AdPosition::Top, {(1280 - w) / 2, 0, w, h}},
        {AdPosition::Bottom, {(1280 - w) / 2, 720 - h, w, h}},
        {AdPosition::TopLeft, {0, 0, w, h}},
        {AdPosition::TopRight, {1280 - w, 0, w, h}},
        {AdPosition::BottomLeft, {0, 720 - h, w, h}},
        {AdPosition::BottomRight, {1280 - w, 720 - h, w, h}},
        {AdPosition::Center, {(1280 - w) / 2, (720 - h) / 2, w, h}},
    };
    for (const auto& [position, rect] : cases) {
        const Rect r = desktop_ads::banner_rect({"unit", position, "banner", 320, 50}, window);
        EXPECT_EQ(r, rect) << static_cast<int>(position);
    }
    // Half the window, half the banner; never wider than the window.
    EXPECT_FLOAT_EQ(
        desktop_ads::banner_rect({"unit", AdPosition::Top, "banner", 320, 50}, {640, 360}).width,
        w / 2);
    EXPECT_FLOAT_EQ(
        desktop_ads::banner_rect({"unit", AdPosition::Top, "leaderboard", 2000, 90}, window).width,
        1280);
}

TEST(AdLayout, FullScreenCloseButtonSitsInsideTheCardsTopRight) {
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{800, 600}, Vec2{1920, 1080}}) {
        const desktop_ads::FullScreenLayout l = desktop_ads::full_screen_layout(window);
        EXPECT_TRUE(l.card.contains(l.close.center()));
        EXPECT_GT(l.close.center().x, l.card.center().x);
        EXPECT_LT(l.close.center().y, l.card.center().y);
        const desktop_ads::ConsentLayout c = desktop_ads::consent_layout(window);
        EXPECT_TRUE(c.card.contains(c.accept.center()));
        EXPECT_TRUE(c.card.contains(c.refuse.center()));
        EXPECT_LE(c.accept.x + c.accept.width, c.refuse.x);
    }
}
