#pragma once
// Where the window puts the ads SDK's test ads: banners at their position and
// size, as a phone would, and the full-screen ad's and consent form's controls.
//
// Banner sizes are in density-independent pixels; the window takes a dp as
// kDpPerReferencePixel reference pixels of the UI canvas (1280 x 720), which
// makes the reference window a landscape phone of 731 x 411 dp.

#include "ads_sdk/ad_types.h"
#include "ads_sdk/mobile_ads.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace desktop_ads {

inline constexpr float kDpPerReferencePixel = 1.75f;

// Window pixels per dp.
float pixels_per_dp(engine::Vec2 window);
// The window as the SDK's screen.
ads_sdk::ScreenSize screen_in_dp(engine::Vec2 window);
engine::Rect banner_rect(const ads_sdk::BannerInfo& banner, engine::Vec2 window);

struct FullScreenLayout {
    engine::Rect card;
    engine::Rect close;
};
FullScreenLayout full_screen_layout(engine::Vec2 window);

struct ConsentLayout {
    engine::Rect card;
    engine::Rect accept;
    engine::Rect refuse;
};
ConsentLayout consent_layout(engine::Vec2 window);

}  // namespace desktop_ads
