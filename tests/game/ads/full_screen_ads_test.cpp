// The interstitial pool, the rewarded formats and the app-open ad.

#include <set>

#include "game/game_fixture.h"

using ads_sdk::AdFormat;
using game_test::GameFixture;
using game_test::inter;
using game_test::kAppOpen;
using game_test::kFrame;
using game_test::kRewardedInter;
using game_test::kVideo;
using game_test::test_network;
using game_test::test_settings;

namespace {
// Copies the handles in slot order, empty ones included. Holding the copies lets a test compare
// slots before and after a reload and ask a replaced ad whether it was destroyed.
std::vector<AdsManager::InterstitialHandle> slots(const AdsManager& m) {
    std::vector<AdsManager::InterstitialHandle> out;
    for (std::size_t k = 0; k < AdsManager::kInterstitialSlots; ++k)
        out.push_back(m.interstitialAd(k));
    return out;
}
}  // namespace

// The show itself starts the staggered loads, without InitializeAdmob: slot 0 after 0.5 s, up to
// slot 4 after 2.5 s. The request to show is not remembered, so nothing appears once the ads
// arrive.
TEST(InterstitialPool, WithNothingReadyAShowSchedulesTheFiveSlotLoads) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    f.world.run_for(1.0);
    // A second has already passed, so times measured from the show differ from times measured from
    // the start of the world.
    const double asked = f.world.time().time();
    m.showAdmobInterstitial();
    f.world.run_for(3.0);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    EXPECT_TRUE(f.impressions().empty());
    const auto loads = f.requests(AdFormat::Interstitial);
    ASSERT_EQ(loads.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(loads[k].ad_unit_id, inter(k));
        EXPECT_NEAR(loads[k].game_time, asked + 0.5 * (k + 1), 1e-9);
    }
}

// The pool does not rotate. A slot that cannot fill is passed over, and the lowest one that holds
// an ad serves every time, so unit 1 is shown in all three rounds.
TEST(InterstitialPool, WhenSlotZeroNeverFillsEveryShowUsesSlotOne) {
    auto network = test_network();
    network.units[inter(0)].fill = 0.0;
    GameFixture f(network);
    AdsManager& m = f.initialised_ad_manager();
    EXPECT_FALSE(m.interstitialAd(0));
    for (int round = 0; round < 3; ++round) {
        m.showAdmobInterstitial();
        f.run_until_ad_closed();
        // Three seconds let the staggered reload, which ends with slot 4 at 2.5 s, finish before
        // the next round.
        f.world.run_for(3.0);
    }
    EXPECT_EQ(f.impressions(), (std::vector<std::string>{inter(1), inter(1), inter(1)}));
}

TEST(InterstitialPool, TheLowestReadySlotServesAndTheReloadReplacesEveryReadyAd) {
    GameFixture f;
    AdsManager& m = f.initialised_ad_manager();
    const auto before = slots(m);
    for (const auto& ad : before) ASSERT_TRUE(ad && ad->can_show_ad());

    m.showAdmobInterstitial();
    // A single frame is enough for the impression, the showing flag and the app pause to arrive.
    f.world.step(kFrame);
    EXPECT_EQ(f.impressions(), std::vector<std::string>{inter(0)});
    EXPECT_TRUE(m.isAdAlreadyShowing);
    EXPECT_TRUE(m.wentToBackground) << "the ad paused the app";
    f.run_until_ad_closed();
    // Both flags must be cleared by the close. If wentToBackground stayed set, the app's return
    // from its own ad would look like a return from outside.
    EXPECT_FALSE(m.isAdAlreadyShowing);
    EXPECT_FALSE(m.wentToBackground);
    f.world.run_for(3.0);

    // Kept from the game: a slot load destroys the slot's ad even when it was ready,
    // so the reload after a show discards the four unshown ads as well.
    const auto after = slots(m);
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(after[k] && after[k]->can_show_ad());
        EXPECT_NE(after[k], before[k]);
        EXPECT_TRUE(before[k]->is_destroyed());
    }
}

TEST(InterstitialPool, ClosingAnAdReloadsItsSlotAtOnce) {
    GameFixture f;
    AdsManager& m = f.initialised_ad_manager();
    m.showAdmobInterstitial();
    f.world.step(kFrame);
    // Counted while the ad is up, so the one extra request found below belongs to the close and
    // not to the show.
    const auto loads_before = f.requests(AdFormat::Interstitial).size();
    f.run_until_ad_closed();
    const double closed_at = f.world.time().time();
    const auto loads = f.requests(AdFormat::Interstitial);
    ASSERT_EQ(loads.size(), loads_before + 1);
    EXPECT_EQ(loads.back().ad_unit_id, inter(0));
    // The close falls somewhere inside the last frame stepped, so the load may differ from the
    // time read afterwards by up to one frame.
    EXPECT_NEAR(loads.back().game_time, closed_at, kFrame + 1e-9);
}

// Two ids without test ads give two requests and leave slots 2 to 4 empty. With test ads on, all
// five slots load the test unit, whether or not the list has ids of its own.
TEST(InterstitialPool, SlotsLoadOnlyWhereAnIdExistsUnlessTestAdsAreOn) {
    const struct {
        std::vector<std::string> ids;
        bool test_ads;
        std::vector<std::string> expected_units;
    } cases[] = {
        {{inter(0), inter(1)}, false, {inter(0), inter(1)}},
        {{}, false, {}},
        {{}, true, std::vector<std::string>(5, std::string(ads_sdk::test_units::kInterstitial))},
        {{inter(0), inter(1)},
         true,
         std::vector<std::string>(5, std::string(ads_sdk::test_units::kInterstitial))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ids.size()) + " ids, test ads " + std::to_string(c.test_ads));
        GameFixture f;
        auto settings = test_settings();
        settings.admobInterstitialIds = c.ids;
        settings.ShowTestAds = c.test_ads;
        AdsManager& m = f.initialised_ad_manager(settings);
        std::vector<std::string> units;
        for (const auto& r : f.requests(AdFormat::Interstitial)) units.push_back(r.ad_unit_id);
        EXPECT_EQ(units, c.expected_units);
        const auto held = slots(m);
        for (std::size_t k = 0; k < held.size(); ++k) {
            EXPECT_EQ(static_cast<bool>(held[k]), k < c.expected_units.size()) << "slot " << k;
        }
    }
}

// Each format loads for itself: a show that finds nothing sends one request for its own unit and
// returns without an ad. The player gets an ad only by asking again after the load.
TEST(RewardedAds, AShowWithNothingReadyShowsNothingAndStartsALoad) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    m.ShowAdmobRewardedVideoAd();
    m.ShowAdmobRewardedInterstitial();
    f.world.run_for(0.5);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    ASSERT_EQ(f.requests(AdFormat::Rewarded).size(), 1u);
    EXPECT_EQ(f.requests(AdFormat::Rewarded)[0].ad_unit_id, kVideo);
    ASSERT_EQ(f.requests(AdFormat::RewardedInterstitial).size(), 1u);
    EXPECT_TRUE(m.CheckIfAdmobRewardedVideoIsReady());
    EXPECT_TRUE(m.checkIfAdmobRewardedInterstitialIsLoaded());

    m.ShowAdmobRewardedVideoAd();
    f.world.step(kFrame);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    EXPECT_EQ(f.sdk->full_screen_ad()->ad_unit_id, kVideo);
    EXPECT_TRUE(m.isAdAlreadyShowing);
    f.run_until_ad_closed();
    EXPECT_FALSE(m.isAdAlreadyShowing);
    // The first request came from the show that found nothing, the second from the close.
    EXPECT_EQ(f.requests(AdFormat::Rewarded).size(), 2u) << "closing reloads the video";
}

// The readiness query treats two failures differently. With no ad held it just answers no, but
// with an ad held that cannot show it also starts a replacement load.
TEST(RewardedAds, AHeldVideoThatCannotShowStartsALoadWhenAskedIfReady) {
    auto network = test_network();
    network.ad_expiry = 10.0;
    GameFixture f(network);
    AdsManager& m = f.load_ad_manager();
    EXPECT_FALSE(m.CheckIfAdmobRewardedVideoIsReady()) << "an empty handle starts no load";
    EXPECT_TRUE(f.requests(AdFormat::Rewarded).empty());
    m.ShowAdmobRewardedVideoAd();
    // Eleven seconds outlast the 10 s expiry. The manager still holds the ad, which is the state
    // the query has to deal with.
    f.world.run_for(11.0);
    ASSERT_TRUE(m.videoAD);
    EXPECT_FALSE(m.videoAD->can_show_ad()) << "expired";
    EXPECT_FALSE(m.CheckIfAdmobRewardedVideoIsReady());
    // The first request came from the show call and the second from the query on the line above.
    // Calling the query again before this check could change the count.
    EXPECT_EQ(f.requests(AdFormat::Rewarded).size(), 2u);
    f.world.run_for(0.5);
    EXPECT_TRUE(m.CheckIfAdmobRewardedVideoIsReady());
}

TEST(RewardedAds, EitherFormatPrefersTheVideoThenTheRewardedInterstitial) {
    const struct {
        bool video_ready;
        bool inter_ready;
        const char* shown;        // unit on screen, or "" for none
        std::size_t video_loads;  // after the call, counting the preparation
        std::size_t inter_loads;
    } cases[] = {
        {true, true, "ca-app-pub-1/video", 1, 0},
        {false, true, "ca-app-pub-1/rewarded-inter", 1, 1},
        {false, false, "", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("shown ") + c.shown);
        GameFixture f;
        AdsManager& m = f.load_ad_manager();
        // Calling a show with nothing ready serves as the preparation: it displays nothing but
        // starts the load that makes this format ready half a second later.
        if (c.video_ready) m.ShowAdmobRewardedVideoAd();
        if (c.inter_ready) m.ShowAdmobRewardedInterstitial();
        f.world.run_for(0.5);
        EXPECT_EQ(m.CheckIfAdmobRewardVideoRewardInterIsLoaded(), c.video_ready || c.inter_ready);
        // Taken after the preparation and subtracted at the end, so the expected numbers cover
        // only what follows the combined call. In the first row the 1 is the reload on close, not
        // the request that prepared the video.
        const auto video_before = f.requests(AdFormat::Rewarded).size();
        const auto inter_before = f.requests(AdFormat::RewardedInterstitial).size();

        m.ShowAdmobRewardVideoRewardInter();
        f.world.step(kFrame);
        const auto shown = f.sdk->full_screen_ad();
        EXPECT_EQ(shown ? shown->ad_unit_id : std::string(), c.shown);
        f.run_until_ad_closed();
        // Long enough for the rewarded-interstitial load that follows 1 s after a call with
        // neither format ready.
        f.world.run_for(1.5);
        // Video shown: its close reloads it. Rewarded interstitial shown: a video load
        // at once and its own reload on close. Neither: a video load now and a
        // rewarded-interstitial load 1 s later.
        EXPECT_EQ(f.requests(AdFormat::Rewarded).size() - video_before, c.video_loads);
        EXPECT_EQ(f.requests(AdFormat::RewardedInterstitial).size() - inter_before, c.inter_loads);
    }
}

// Initialisation has loaded one ad. The resume shows it after the 0.15 s delay, and its close
// sends the second request. The wait of 1 s after the close gives any further check time to run,
// so a single impression proves that there was none.
TEST(AppOpenAd, ReturningToTheAppShowsItOnceAndItsCloseLoadsTheNext) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    AdsManager& m = f.initialised_ad_manager(settings);
    ASSERT_TRUE(m.thisAppOpenAd);
    f.background_and_back();
    f.world.run_for(0.15 + kFrame);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    EXPECT_EQ(f.sdk->full_screen_ad()->format, AdFormat::AppOpen);
    EXPECT_TRUE(m.isShowingAppOpenAd);
    f.run_until_ad_closed();
    EXPECT_FALSE(m.isShowingAppOpenAd);
    EXPECT_FALSE(m.wentToBackground);
    f.world.run_for(1.0);
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), 2u) << "closing loads the next one";
    EXPECT_EQ(f.impressions(), std::vector<std::string>{kAppOpen})
        << "the app's own resume after the ad shows no second app-open ad";
}

// The first resume finds no ad and only starts a load. The ad is ready soon after but is kept for
// the next return instead of appearing in the middle of play.
TEST(AppOpenAd, WithNoneLoadedAResumeStartsALoadUsedAtTheNextResume) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    AdsManager& m = f.load_ad_manager(settings);
    f.background_and_back();
    f.world.run_for(0.5);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), 1u);
    ASSERT_TRUE(m.thisAppOpenAd);
    f.background_and_back();
    f.world.run_for(0.15 + kFrame);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    EXPECT_EQ(f.sdk->full_screen_ad()->ad_unit_id, kAppOpen);
}

// Covers the two ways a resume can meet an interstitial: the app resuming when the ad closes, and
// a resume from outside while the ad is still up. In both, the app-open ad must stay unused.
TEST(AppOpenAd, NoAppOpenAdWhileAnInterstitialIsBetweenImpressionAndClose) {
    for (const bool resumed_from_outside : {false, true}) {
        SCOPED_TRACE(resumed_from_outside ? "resumed while the interstitial is up"
                                          : "resumed by the interstitial's close");
        GameFixture f;
        auto settings = test_settings();
        settings.showAppOpenAd = true;
        AdsManager& m = f.initialised_ad_manager(settings);
        const auto app_open = m.thisAppOpenAd;
        ASSERT_TRUE(app_open && app_open->can_show_ad());
        m.showAdmobInterstitial();
        f.world.step(kFrame);
        ASSERT_TRUE(m.isAdAlreadyShowing);
        if (resumed_from_outside) {
            f.world.set_app_paused(false);  // the window got the focus back
            // Longer than the 0.15 s delay, so the app-open check comes due while the interstitial
            // is still showing.
            f.world.run_for(0.3);
        }
        f.run_until_ad_closed();
        f.world.run_for(1.0);
        EXPECT_EQ(f.impressions(), std::vector<std::string>{inter(0)});
        // A shown app-open ad is replaced after its close and one that fails to show is dropped,
        // so an unchanged handle rules out both.
        EXPECT_EQ(m.thisAppOpenAd, app_open) << "no show of the app-open ad was even tried";
    }
}

TEST(AppOpenAd, AHeldAdThatCannotShowIsReplacedNotShown) {
    auto network = test_network();
    network.app_open_expiry = 5.0;
    GameFixture f(network);
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    // The ad is loaded as soon as the SDK completes, early in the 7 s, so its 5 s have passed by
    // the time the fixture returns.
    AdsManager& m = f.initialised_ad_manager(settings);  // 7 s: the first ad expired
    const auto expired = m.thisAppOpenAd;
    ASSERT_TRUE(expired && !expired->can_show_ad());
    f.background_and_back();
    // Covers the 0.15 s delay and the replacement's load. The resume destroys the expired ad and
    // requests a new one, which is held for a later return and not shown now.
    f.world.run_for(0.5);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    EXPECT_TRUE(expired->is_destroyed());
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), 2u);
    ASSERT_TRUE(m.thisAppOpenAd && m.thisAppOpenAd->can_show_ad());
}

TEST(AppOpenAd, AFailureToShowRestoresTheBannersAndStartsNoLoad) {
    auto network = test_network();
    ads_sdk::InjectedError e;
    // Operation and format are both set, which narrows the error to showing an app-open ad. The
    // banner below still loads and shows.
    e.operation = ads_sdk::InjectedOperation::Show;
    e.format = AdFormat::AppOpen;
    network.errors.push_back(e);
    GameFixture f(network);
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    AdsManager& m = f.initialised_ad_manager(settings);
    m.showAdmobAdpativeBannerTop();
    f.world.run_for(0.5);
    ASSERT_EQ(f.sdk->visible_banners().size(), 1u);
    // Taken before the resume, so that a load started by the failure would show up as a
    // difference.
    const auto loads = f.requests(AdFormat::AppOpen).size();
    f.background_and_back();
    f.world.run_for(0.15 + kFrame);
    // The extra second would reveal a load started with a delay after the failure.
    f.world.run_for(1.0);
    EXPECT_FALSE(m.thisAppOpenAd);
    EXPECT_FALSE(m.isShowingAppOpenAd);
    EXPECT_EQ(f.sdk->visible_banners().size(), 1u);
    // A normal close loads the next ad, but a failed show does not. The handle is left empty, and
    // the next load waits for another resume to find nothing held.
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), loads);
}
