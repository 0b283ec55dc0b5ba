// Every answer of the SDK arrives on the main loop, after the network's latency
// on the SDK's unscaled clock, and never inside the call that asked for it.

#include <functional>

#include "sdk_fixture.h"

using ads_sdk_test::kFrame;
using ads_sdk_test::quick_network;
using ads_sdk_test::SdkFixture;

namespace {

// These tests check when answers arrive, whatever the operation. A table of operations, each with
// a starter that counts its answers, goes through one loop: start, expect no answer yet, run a few
// frames, expect exactly one. The remaining tests cover the clock that latency runs on, pausing,
// the range of latencies, finding the SDK of a world, and callbacks that throw. Time moves only
// when a test steps the world, so the moments between the checks are exact.
struct Operation {
    const char* name;
    // Starts the operation; `answered` is raised by its callback or event. Returns
    // what must stay alive for the answer to come.
    std::function<std::shared_ptr<void>(SdkFixture&, int& answered)> start;
};

ads_sdk::NetworkConfig instant_network() {
    auto c = quick_network();
    // With every delay at zero, only delivery through the main loop can keep an answer out of the
    // call that asked for it.
    c.latency_min = c.latency_max = 0;
    c.init_latency = 0;
    c.consent.latency = 0;
    c.consent.required = true;
    c.consent.answer_after = 0;
    ads_sdk::InjectedError show_error;
    show_error.operation = ads_sdk::InjectedOperation::Show;
    // Limits the injected failure to app open ads, so the interstitial in the "show" case still
    // succeeds.
    show_error.format = ads_sdk::AdFormat::AppOpen;
    c.errors.push_back(show_error);
    return c;
}

}  // namespace

TEST(AdsSdkDelivery, NoAnswerRunsInsideTheCallEvenWithoutLatency) {
    const Operation operations[] = {
        {"initialize",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             f.sdk->initialize([&n](const auto&) { ++n; });
             return nullptr;
         }},
        {"interstitial load",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             ads_sdk::InterstitialAd::load(*f.sdk, ads_sdk::test_units::kInterstitial, {},
                                           [&n](auto, auto) { ++n; });
             return nullptr;
         }},
        {"failed load",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             ads_sdk::RewardedAd::load(*f.sdk, "", {}, [&n](auto, auto) { ++n; });
             return nullptr;
         }},
        {"banner load",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             auto view =
                 ads_sdk::BannerView::create(*f.sdk, std::string(ads_sdk::test_units::kBanner),
                                             ads_sdk::AdSize::banner(), ads_sdk::AdPosition::Top);
             view->on_loaded = [&n] { ++n; };
             view->load_ad({});
             // Handed back to the loop, because a banner whose last reference goes away is removed
             // before its load could answer.
             return view;
         }},
        {"consent update",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             f.sdk->consent_information().update({}, [&n](auto) { ++n; });
             return nullptr;
         }},
        {"consent form before update",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk,
                                                                          [&n](auto) { ++n; });
             return nullptr;
         }},
        {"show",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             // Already loaded when it is returned, so the counter hooked up next sees only what
             // show() causes.
             auto ad = f.loaded_interstitial();
             ad->on_impression = [&n] { ++n; };
             ad->show();
             return ad;
         }},
        {"failed show",
         [](SdkFixture& f, int& n) -> std::shared_ptr<void> {
             std::shared_ptr<ads_sdk::AppOpenAd> ad;
             ads_sdk::AppOpenAd::load(*f.sdk, ads_sdk::test_units::kAppOpen, {},
                                      [&ad](auto loaded, auto) { ad = loaded; });
             // The load has to be answered before `ad` is used: until its callback runs, the
             // pointer is null.
             f.world.run_for(3 * kFrame);
             ad->on_failed_to_show = [&n](const auto&) { ++n; };
             ad->show();
             return ad;
         }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        // A fresh SDK and world for each operation, so no answer left over from one case is
        // counted in the next.
        SdkFixture f(instant_network());
        int answered = 0;
        // Holds the ad or view until the end of the iteration. Declared after the fixture, it is
        // released before the SDK and world are.
        const auto keep = op.start(f, answered);
        EXPECT_EQ(answered, 0) << "answered inside the call";
        f.world.run_for(3 * kFrame);
        // Exactly one: a second answer within these frames fails the test as surely as none.
        EXPECT_EQ(answered, 1);
    }
}

TEST(AdsSdkDelivery, LatencyRunsOnUnscaledTimeWhileGameTimeIsFrozen) {
    auto config = quick_network();
    config.latency_min = config.latency_max = 0.5;
    SdkFixture f(config);
    f.world.time().set_time_scale(0);
    bool answered = false;
    ads_sdk::InterstitialAd::load(*f.sdk, ads_sdk::test_units::kInterstitial, {},
                                  [&](auto, auto) { answered = true; });
    // Stops two frames short of the 0.5 s latency; the three frames that follow carry the clock
    // one frame past it.
    f.world.run_for(0.5 - 2 * kFrame, kFrame);
    EXPECT_FALSE(answered);
    f.world.run_for(3 * kFrame, kFrame);
    EXPECT_TRUE(answered);
    // Game time never moved, so the wait cannot have been measured on it.
    EXPECT_EQ(f.world.time().time(), 0.0);
}

TEST(AdsSdkDelivery, AnswersWaitForTheAppToComeBackToTheForeground) {
    SdkFixture f;
    bool answered = false;
    ads_sdk::InterstitialAd::load(*f.sdk, ads_sdk::test_units::kInterstitial, {},
                                  [&](auto, auto) { answered = true; });
    // Paused after the request, so the load is already pending. One frame after resuming is enough
    // to answer it, which shows that it was held back and not restarted.
    f.world.set_app_paused(true);
    f.world.run_for(2.0);
    EXPECT_FALSE(answered);
    f.world.set_app_paused(false);
    f.world.step(kFrame);
    EXPECT_TRUE(answered);
}

TEST(AdsSdkDelivery, LatencyIsDrawnWithinTheConfiguredRange) {
    auto config = quick_network();
    config.latency_min = 0.2;
    config.latency_max = 0.6;
    SdkFixture f(config);
    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        const double asked = f.sdk->now();
        // All 20 loads are requested before the world moves, so they share a start time and differ
        // only in the latency drawn for each.
        ads_sdk::InterstitialAd::load(
            *f.sdk, ads_sdk::test_units::kInterstitial, {},
            [&f, &latencies, asked](auto, auto) { latencies.push_back(f.sdk->now() - asked); });
    }
    f.world.run_for(1.0, 0.01);
    // Also protects the dereferences below, which need at least one latency.
    ASSERT_EQ(latencies.size(), 20u);
    const auto [lo, hi] = std::minmax_element(latencies.begin(), latencies.end());
    EXPECT_GE(*lo, 0.2 - 1e-9);
    // Answers come on frame steps, so one can be up to a 0.01 s step late: a latency of 0.593 s is
    // answered at the 0.60 s step. The 1e-9 absorbs rounding.
    EXPECT_LE(*hi, 0.6 + 0.01 + 1e-9);
    EXPECT_GT(*hi - *lo, 0.1) << "every request took the same time";
}

TEST(AdsSdkRegistry, EachWorldFindsItsOwnSdk) {
    SdkFixture a;
    SdkFixture b;
    EXPECT_EQ(ads_sdk::MobileAds::of(a.world), a.sdk.get());
    EXPECT_EQ(ads_sdk::MobileAds::of(b.world), b.sdk.get());
    // Destroying the SDK while its world lives on must remove it from the lookup, leaving null and
    // not a stale pointer.
    a.sdk.reset();
    EXPECT_EQ(ads_sdk::MobileAds::of(a.world), nullptr);
}

TEST(AdsSdkDelivery, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    SdkFixture f;
    bool second = false;
    ads_sdk::InterstitialAd::load(*f.sdk, ads_sdk::test_units::kInterstitial, {},
                                  [](auto, auto) { throw std::runtime_error("script error"); });
    // Requested after the load whose callback throws, to show that the exception does not stop
    // later answers.
    ads_sdk::InterstitialAd::load(*f.sdk, ads_sdk::test_units::kInterstitial, {},
                                  [&](auto, auto) { second = true; });
    f.world.run_for(0.5);
    EXPECT_TRUE(f.log.contains("script error"));
    EXPECT_TRUE(second);
}
