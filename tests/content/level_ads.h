#pragma once
// The ads a level scene finds when a player reaches it: an initialised ad
// manager on the persistent root, as the first scene leaves it, on a quick test
// network whose full-screen ads close by themselves after `ad_seconds` of
// unscaled time.

#include <memory>

#include "ads_sdk/mobile_ads.h"
#include "engine/engine.h"
#include "game/ads/ads_manager.h"

namespace content_test {

// `sdk` holds the network for the test to look at; it must outlive `world`'s run.
inline AdsManager& start_level_ads(engine::World& world, std::unique_ptr<ads_sdk::MobileAds>& sdk,
                                   double ad_seconds) {
    ads_sdk::NetworkConfig c;
    c.latency_min = c.latency_max = 0.1;
    c.init_latency = 0.1;
    c.full_screen.auto_close_after = ad_seconds;
    // A player whose consent answer allows ads (the ad manager sends no request
    // before that).
    world.prefs().set_int("ads_sdk.consent_status",
                          static_cast<int>(ads_sdk::ConsentStatus::NotRequired));
    sdk = std::make_unique<ads_sdk::MobileAds>(world, c);
    AdsManagerSettings s;
    s.ShowTestAds = true;
    auto& m = world.scenes().persistent().create("AdsManager").add_component<AdsManager>(s);
    m.InitializeAdmob();
    world.run_for(7.0);
    return m;
}

}  // namespace content_test
