// The simulated network's answers: fill per ad unit, the test units, unknown
// units, the seed, an offline network and injected errors.

#include "sdk_fixture.h"

using ads_sdk::AdErrorCode;
using ads_sdk::AdFormat;
using ads_sdk_test::quick_network;
using ads_sdk_test::SdkFixture;

namespace {

// The error of one load, or nothing when it filled.
std::optional<AdErrorCode> load_once(SdkFixture& f, AdFormat format, std::string_view unit) {
    // Stays empty on a fill, so an empty result stands for success. A load that is never answered
    // returns empty too, and it is the expectation on the wait below that tells the two apart.
    std::optional<AdErrorCode> code;
    bool answered = false;
    // Shared by all five formats. The full-screen loads hand over an ad pointer and an error in
    // one callback, while a banner reports through two separate handlers, so each branch reduces
    // its answer to these two arguments.
    auto record = [&](bool filled, const std::optional<ads_sdk::AdError>& e) {
        answered = true;
        // An ad without an error compares true with true, and an error without an ad false with
        // false. An answer with both or with neither fails here, whatever the calling test
        // expects.
        EXPECT_EQ(filled, !e) << "an answer carries either an ad or an error";
        if (e) code = e->code;
    };
    // Declared outside the switch so that it outlives the Banner case: a view local to that case
    // would be gone before the wait below gets its answer.
    std::shared_ptr<ads_sdk::BannerView> view;  // answers reach only a live view
    switch (format) {
        case AdFormat::Interstitial:
            ads_sdk::InterstitialAd::load(*f.sdk, unit, {},
                                          [&](auto ad, auto e) { record(ad != nullptr, e); });
            break;
        case AdFormat::Rewarded:
            ads_sdk::RewardedAd::load(*f.sdk, unit, {},
                                      [&](auto ad, auto e) { record(ad != nullptr, e); });
            break;
        case AdFormat::RewardedInterstitial:
            ads_sdk::RewardedInterstitialAd::load(
                *f.sdk, unit, {}, [&](auto ad, auto e) { record(ad != nullptr, e); });
            break;
        case AdFormat::AppOpen:
            ads_sdk::AppOpenAd::load(*f.sdk, unit, {},
                                     [&](auto ad, auto e) { record(ad != nullptr, e); });
            break;
        case AdFormat::Banner:
            view = ads_sdk::BannerView::create(*f.sdk, std::string(unit), ads_sdk::AdSize::banner(),
                                               ads_sdk::AdPosition::Top);
            // Both handlers are set before load_ad, so there is no moment when an answer could
            // arrive with nobody listening.
            view->on_loaded = [&] { record(true, std::nullopt); };
            view->on_load_failed = [&](const ads_sdk::AdError& e) { record(false, e); };
            view->load_ad({});
            break;
    }
    // The quick network answers after 0.1 s, so the limit of 5 matters just for a load that gets
    // no answer. This is an EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(f.world.run_until([&] { return answered; }, 5.0));
    return code;
}

}  // namespace

TEST(AdsSdkNetwork, FillDependsOnTheAdUnit) {
    auto config = quick_network();
    // Indexing adds the unit to the table. These two set just the fill and leave the format at its
    // default, while banner-only sets just the format and relies on the default fill.
    config.units["ca-app-pub-1/never"].fill = 0.0;
    config.units["ca-app-pub-1/always"].fill = 1.0;
    config.units["ca-app-pub-1/banner-only"].format = AdFormat::Banner;
    namespace t = ads_sdk::test_units;
    // An empty expected code means the load must fill. A known unit asked for in the wrong format,
    // or an empty unit name, is an invalid request; a name absent from the table is an unknown
    // unit; a known unit with a fill of 0 is a no-fill.
    const struct {
        AdFormat format;
        std::string_view unit;
        std::optional<AdErrorCode> expected;
    } cases[] = {
        {AdFormat::Banner, t::kBanner, std::nullopt},
        {AdFormat::Interstitial, t::kInterstitial, std::nullopt},
        {AdFormat::Rewarded, t::kRewarded, std::nullopt},
        {AdFormat::RewardedInterstitial, t::kRewardedInterstitial, std::nullopt},
        {AdFormat::AppOpen, t::kAppOpen, std::nullopt},
        {AdFormat::AppOpen, t::kAppOpenAlternate, std::nullopt},
        {AdFormat::Interstitial, t::kBanner, AdErrorCode::InvalidRequest},
        {AdFormat::Interstitial, "", AdErrorCode::InvalidRequest},
        {AdFormat::Interstitial, "ca-app-pub-1/unknown", AdErrorCode::UnknownAdUnit},
        {AdFormat::Interstitial, "ca-app-pub-1/never", AdErrorCode::NoFill},
        {AdFormat::Interstitial, "ca-app-pub-1/always", std::nullopt},
        {AdFormat::Interstitial, "ca-app-pub-1/banner-only", AdErrorCode::InvalidRequest},
        {AdFormat::Banner, "ca-app-pub-1/banner-only", std::nullopt},
    };
    // One SDK serves all the cases, so its request log grows from case to case and can be counted
    // at the end.
    SdkFixture f(config);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ads_sdk::format_name(c.format)) + " " + std::string(c.unit));
        EXPECT_EQ(load_once(f, c.format, c.unit), c.expected);
    }
    // Refused loads are logged as well: the empty and the unknown unit count toward the 13 just as
    // the fills do.
    EXPECT_EQ(f.sdk->requests().size(), std::size(cases));
}

TEST(AdsSdkNetwork, FillRateIsAProbabilityDrawnFromTheSeed) {
    // Builds a new SDK on each call, so the draws start afresh from the seed and two calls can be
    // compared answer by answer.
    auto fills = [](std::uint64_t seed) {
        auto config = quick_network();
        config.seed = seed;
        config.units["ca-app-pub-1/half"].fill = 0.5;
        SdkFixture f(config);
        std::vector<bool> out;
        // All 200 loads are sent before the world runs. They share the same 0.1 s latency, so the
        // 0.5 s below is enough to answer them all.
        for (int i = 0; i < 200; ++i) {
            ads_sdk::InterstitialAd::load(*f.sdk, "ca-app-pub-1/half", {},
                                          [&out](auto ad, auto) { out.push_back(ad != nullptr); });
        }
        f.world.run_for(0.5);
        EXPECT_EQ(out.size(), 200u);
        return out;
    };
    const auto first = fills(7);
    const auto filled = std::count(first.begin(), first.end(), true);
    // With a fill of 0.5 the mean is 100 of 200 and the standard deviation about 7, so the bounds
    // lie more than four deviations away on either side.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    // Compares the whole sequence, not just the number of fills, so a change in the order of the
    // draws shows up too.
    EXPECT_EQ(fills(7), first) << "the same seed must give the same answers";
    EXPECT_NE(fills(8), first);
}

TEST(AdsSdkNetwork, OfflineFailsLoadsAndConsentUntilTheNetworkIsBack) {
    auto config = quick_network();
    config.offline = true;
    SdkFixture f(config);
    EXPECT_EQ(load_once(f, AdFormat::Interstitial, ads_sdk::test_units::kInterstitial),
              AdErrorCode::NetworkError);
    std::optional<ads_sdk::FormError> consent_error;
    // The callback's argument is kept rather than tested inside it, so a callback that never ran
    // leaves the optional empty and the ASSERT below stops the test before it is dereferenced.
    f.sdk->consent_information().update({}, [&](auto e) { consent_error = e; });
    f.world.run_for(0.5);
    ASSERT_TRUE(consent_error);
    EXPECT_EQ(consent_error->code, AdErrorCode::NetworkError);

    // The same SDK goes back online, which shows that the switch works at run time and not just
    // through the config.
    f.sdk->set_offline(false);
    EXPECT_EQ(load_once(f, AdFormat::Interstitial, ads_sdk::test_units::kInterstitial),
              std::nullopt);
}

TEST(AdsSdkNetwork, InjectedLoadErrorAnswersUntilItsUsesRunOut) {
    auto config = quick_network();
    ads_sdk::InjectedError e;
    e.unit = std::string(ads_sdk::test_units::kInterstitial);
    e.code = AdErrorCode::NetworkError;
    e.message = "timeout";
    // Two uses, so the first two interstitial loads fail and the third fills. The rewarded load
    // between them must not spend one; if it did, the second interstitial load would fill.
    e.times = 2;
    config.errors.push_back(e);
    SdkFixture f(config);
    const auto unit = ads_sdk::test_units::kInterstitial;
    EXPECT_EQ(load_once(f, AdFormat::Interstitial, unit), AdErrorCode::NetworkError);
    EXPECT_EQ(load_once(f, AdFormat::Rewarded, ads_sdk::test_units::kRewarded), std::nullopt)
        << "a rule for one unit leaves the others alone";
    EXPECT_EQ(load_once(f, AdFormat::Interstitial, unit), AdErrorCode::NetworkError);
    EXPECT_EQ(load_once(f, AdFormat::Interstitial, unit), std::nullopt);
}

TEST(AdsSdkNetwork, TrafficCountsEverythingTheGameSentByKindOnlineOrNot) {
    auto config = quick_network();
    config.consent.required = true;
    SdkFixture f(config);
    // A reference, not a copy: the expectations further down read the counters as they stand by
    // then.
    const ads_sdk::NetworkTraffic& t = f.sdk->traffic();
    EXPECT_EQ(t.to_ad_servers(), 0);
    namespace u = ads_sdk::test_units;
    // The answers are ignored here, but load_once still waits for each, so the rewarded load is
    // answered before the network comes back.
    load_once(f, AdFormat::Banner, u::kBanner);
    load_once(f, AdFormat::Interstitial, u::kInterstitial);
    load_once(f, AdFormat::Interstitial, u::kInterstitial);
    load_once(f, AdFormat::AppOpen, u::kAppOpen);
    f.sdk->set_offline(true);
    load_once(f, AdFormat::Rewarded, u::kRewarded);  // fails, but it was sent
    f.sdk->set_offline(false);
    EXPECT_EQ(t.ad_requests, 5);
    EXPECT_EQ(t.ad_requests_by_format.at(AdFormat::Interstitial), 2);
    EXPECT_EQ(t.ad_requests_by_format.at(AdFormat::Banner), 1);
    EXPECT_EQ(t.ad_requests_by_format.at(AdFormat::Rewarded), 1);
    // Uses count because a format that was never requested has no entry, and at would throw for
    // it.
    EXPECT_EQ(t.ad_requests_by_format.count(AdFormat::RewardedInterstitial), 0u);
    EXPECT_EQ(static_cast<std::size_t>(t.ad_requests), f.sdk->requests().size());

    f.sdk->initialize({});
    // The update comes before the form, and the config above marks consent as required; a form
    // shown only if required depends on both.
    f.sdk->consent_information().update({}, {});
    f.world.run_for(0.5);
    ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk, {});
    f.world.run_for(1.0);
    EXPECT_EQ(t.initializations, 1);
    EXPECT_EQ(t.consent_updates, 1);
    EXPECT_EQ(t.consent_forms, 1);
    // The four counts add up to 5 + 1 + 1 + 1 = 8, yet the total is 6, so it is not a plain sum of
    // everything sent.
    EXPECT_EQ(t.to_ad_servers(), 6);
}
