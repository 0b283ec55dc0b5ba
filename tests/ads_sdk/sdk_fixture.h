#pragma once
// A world with one live scene and an ads SDK on a quick, predictable network.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_sdk/banner_view.h"
#include "ads_sdk/full_screen_ad.h"
#include "ads_sdk/mobile_ads.h"
#include "engine/engine.h"

namespace ads_sdk_test {

inline constexpr double kFrame = 1.0 / 60.0;

inline ads_sdk::NetworkConfig quick_network() {
    ads_sdk::NetworkConfig c;
    c.latency_min = c.latency_max = 0.1;
    c.init_latency = 0.1;
    c.consent.latency = 0.1;
    c.consent.answer_after = 0.5;
    c.full_screen.auto_close_after = 2.0;
    c.full_screen.reward_after = 1.0;
    c.frequency_cap = 0;  // every show shows; the capping tests set their own
    return c;
}

// Journals the app's pause and resume as a component sees them.
class PauseJournal : public engine::Behaviour {
public:
    explicit PauseJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void on_app_paused() override { journal_.push_back("paused"); }
    void on_app_resumed() override { journal_.push_back("resumed"); }

private:
    std::vector<std::string>& journal_;
};

class SdkFixture {
public:
    explicit SdkFixture(ads_sdk::NetworkConfig config = quick_network()) {
        world.scenes().set_build_list(engine::BuildList({"Test"}));
        world.scenes().register_simple_builder("Test", [this](engine::Scene& s) {
            s.create("journal").add_component<PauseJournal>(journal);
        });
        world.scenes().load("Test");
        world.step(0);
        sdk = std::make_unique<ads_sdk::MobileAds>(world, std::move(config));
    }

    // Loads a full-screen ad and runs until it is answered.
    template <class Ad = ads_sdk::InterstitialAd>
    std::shared_ptr<Ad> loaded(std::string_view unit) {
        std::shared_ptr<Ad> out;
        bool answered = false;
        Ad::load(*sdk, unit, {}, [&](auto ad, auto) {
            out = ad;
            answered = true;
        });
        EXPECT_TRUE(world.run_until([&] { return answered; }, 5.0));
        return out;
    }
    std::shared_ptr<ads_sdk::InterstitialAd> loaded_interstitial(
        std::string_view unit = ads_sdk::test_units::kInterstitial) {
        return loaded<ads_sdk::InterstitialAd>(unit);
    }

    engine::LogCapture log;
    std::vector<std::string> journal;
    engine::World world;  // declared before the SDK: the SDK goes first
    std::unique_ptr<ads_sdk::MobileAds> sdk;
};

// Records the events of a full-screen ad into a journal.
inline void journal_events(ads_sdk::FullScreenAd& ad, std::vector<std::string>& journal) {
    ad.on_opened = [&journal] { journal.push_back("opened"); };
    ad.on_impression = [&journal] { journal.push_back("impression"); };
    ad.on_closed = [&journal] { journal.push_back("closed"); };
    ad.on_failed_to_show = [&journal](const ads_sdk::AdError& e) {
        journal.push_back("failed:" + std::to_string(static_cast<int>(e.code)));
    };
}

}  // namespace ads_sdk_test
