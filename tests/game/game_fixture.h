#pragma once
// A world with a two-scene build ("First", "Second") whose contents each test
// gives, an ads SDK on a quick network that knows the ad units below, and the
// log captured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "engine/engine.h"
#include "game/ads/ads_manager.h"

namespace game_test {

inline constexpr double kFrame = 1.0 / 60.0;

// The ad units the test network knows; each fills unless a test says otherwise.
inline std::string inter(int k) {
    return "ca-app-pub-1/inter" + std::to_string(k);
}
inline std::string banner_id(int k) {
    return "ca-app-pub-1/banner" + std::to_string(k);
}
inline const std::string kVideo = "ca-app-pub-1/video";
inline const std::string kRewardedInter = "ca-app-pub-1/rewarded-inter";
inline const std::string kAppOpen = "ca-app-pub-1/app-open";

inline ads_sdk::NetworkConfig test_network() {
    ads_sdk::NetworkConfig c;
    c.latency_min = c.latency_max = 0.1;
    c.init_latency = 0.1;
    c.consent.latency = 0.1;
    c.consent.answer_after = 0.2;
    c.full_screen.auto_close_after = 2.0;
    c.frequency_cap = 0;  // every call that finds an ad shows it
    for (int k = 0; k < 5; ++k) c.units[inter(k)] = {};
    for (int k = 0; k < 4; ++k) c.units[banner_id(k)] = {};
    c.units[kVideo] = {};
    c.units[kRewardedInter] = {};
    c.units[kAppOpen] = {};
    return c;
}

inline AdsManagerSettings test_settings() {
    AdsManagerSettings s;
    s.admobBannerIds = {banner_id(0), banner_id(1)};
    for (int k = 0; k < 5; ++k) s.admobInterstitialIds.push_back(inter(k));
    s.admobRewardedVideoID = kVideo;
    s.admobRewardedInterstitialID = kRewardedInter;
    s.appOpenAdID = kAppOpen;
    return s;
}

class GameFixture {
public:
    using Build = std::function<void(engine::Scene&)>;

    explicit GameFixture(ads_sdk::NetworkConfig config = test_network()) {
        world.scenes().set_build_list(engine::BuildList({"First", "Second"}));
        world.scenes().register_simple_builder("First", [this](engine::Scene& s) {
            if (build_first) build_first(s);
        });
        world.scenes().register_simple_builder("Second", [this](engine::Scene& s) {
            if (build_second) build_second(s);
        });
        world.app().set_system_memory_mb(4096);
        // A device whose consent answer allows ads already (asked in an earlier
        // run, or not needed): the ad manager requests from the first frame.
        // Tests of consent reset it.
        world.prefs().set_int("ads_sdk.consent_status",
                              static_cast<int>(ads_sdk::ConsentStatus::NotRequired));
        sdk = std::make_unique<ads_sdk::MobileAds>(world, std::move(config));
    }

    // Loads a scene and runs the frame that activates it; starts come next frame.
    void load(const std::string& name, Build build) {
        (name == "First" ? build_first : build_second) = std::move(build);
        world.scenes().load(name);
        world.step(0);
    }

    // The first scene with a persistent ad manager on its own root object.
    AdsManager& load_ad_manager(const AdsManagerSettings& settings = test_settings()) {
        load("First", [settings](engine::Scene& s) {
            s.create("AdsManager").add_component<AdsManager>(settings);
        });
        EXPECT_TRUE(AdsManager::instance);
        return *AdsManager::instance;
    }

    // Initialises the ads and runs until the initial loads are answered.
    AdsManager& initialised_ad_manager(const AdsManagerSettings& settings = test_settings()) {
        AdsManager& m = load_ad_manager(settings);
        m.InitializeAdmob();
        world.run_for(7.0);
        return m;
    }

    std::vector<ads_sdk::RequestRecord> requests(ads_sdk::AdFormat format) const {
        std::vector<ads_sdk::RequestRecord> out;
        for (const auto& r : sdk->requests()) {
            if (r.format == format) out.push_back(r);
        }
        return out;
    }
    std::vector<std::string> impressions() const {
        std::vector<std::string> out;
        for (const auto& i : sdk->impressions()) out.push_back(i.ad_unit_id);
        return out;
    }
    // Runs until a full-screen ad asked for has come up (it does so on the next
    // frame) and has closed again (the test network closes it after 2 s).
    void run_until_ad_closed() {
        world.run_until([&] { return sdk->full_screen_ad().has_value(); }, 0.5);
        EXPECT_TRUE(world.run_until([&] { return !sdk->full_screen_ad(); }, 10.0));
        world.step(kFrame);
    }
    // The app goes to the background and comes back, as when the player switches apps.
    void background_and_back() {
        world.set_app_paused(true);
        world.step(kFrame);
        world.set_app_paused(false);
    }

    engine::LogCapture log;
    Build build_first;
    Build build_second;
    engine::World world;  // declared before the SDK: the SDK goes first
    std::unique_ptr<ads_sdk::MobileAds> sdk;
};

}  // namespace game_test
