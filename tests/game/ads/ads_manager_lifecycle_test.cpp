// The ad manager's life: one instance, the memory gate, identifier fallbacks,
// initialisation and its staggered loads, and the app-open check on resume.

#include "game/game_fixture.h"

using ads_sdk::AdFormat;
using game_test::GameFixture;
using game_test::inter;
using game_test::kFrame;
using game_test::test_settings;
namespace test_units = ads_sdk::test_units;

namespace {

// Every operation a screen or the SDK flow could call; none may reach the network
// when gated.
void call_every_operation(AdsManager& m) {
    // Initialisation comes first, but no load starts until the SDK completes, so the show calls
    // after it run with no ad loaded yet.
    m.InitializeAdmob();
    m.showAdmobInterstitial();
    m.showAdmobAdpativeBannerTop();
    m.showAdMobRectangleBannerBottomLeft();
    m.showAdmobSmartBannerBottom();
    m.ShowAdmobRewardedVideoAd();
    m.ShowAdmobRewardedInterstitial();
    m.ShowAdmobRewardVideoRewardInter();
    m.LoadAppOpenAd();
    m.ShowAdmobAppOpenAd();
}

// The queries short-circuit, so a false result means all three said no. They are not pure reads:
// asking about a held video that can no longer show starts a new load.
bool any_ready(AdsManager& m) {
    return m.CheckIfAdmobRewardedVideoIsReady() || m.checkIfAdmobRewardedInterstitialIsLoaded() ||
           m.CheckIfAdmobRewardVideoRewardInterIsLoaded();
}

}  // namespace

// Each row gives the setting, the device memory and whether ads are expected. The limit is 1536 MB
// and the comparison is strict: 1535 is gated, 1536 is not, and with the setting off even 1024
// gets ads.
TEST(AdsManagerGate, LowMemoryDevicesGetNoAdsAndTheThresholdIsStrict) {
    const struct {
        bool gate;
        int memory_mb;
        bool ads;
    } cases[] = {
        {true, 1024, false},
        {true, 1535, false},
        {true, 1536, true},
        {false, 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gate) + " " + std::to_string(c.memory_mb));
        GameFixture f;
        // The memory figure is in place before the manager is loaded, so the manager meets it from
        // the start.
        f.world.app().set_system_memory_mb(c.memory_mb);
        auto settings = test_settings();
        settings.StopShowingAdsOnLowEndDevices = c.gate;
        settings.showAppOpenAd = true;
        AdsManager& m = f.load_ad_manager(settings);
        EXPECT_EQ(m.ads_gated(), !c.ads);

        call_every_operation(m);
        // Seven seconds outlast the staggered first loads, the last of which starts 6 s after the
        // SDK completes. An empty request list in a gated row therefore means refusal, not a load
        // still waiting its turn.
        f.world.run_for(7.0);
        EXPECT_EQ(f.sdk->initialized(), c.ads);
        EXPECT_EQ(f.sdk->requests().empty(), !c.ads);
        EXPECT_EQ(static_cast<bool>(m.banner(AdsManager::kFullAdaptiveTop).view), c.ads);
        EXPECT_EQ(any_ready(m), c.ads);
        // The earlier interstitial call found nothing loaded. By now the pool is filled in the
        // ungated rows, so this second call puts an ad on screen there and still does nothing in
        // the gated ones.
        m.showAdmobInterstitial();
        f.world.run_for(0.5);
        EXPECT_EQ(f.sdk->full_screen_ad().has_value(), c.ads);
    }
}

// The device has 1024 MB, below the 1536 limit, but the setting starts off. Ads load first, then
// the setting is switched on, which shows that the gate is evaluated on each call and not just
// once at start-up.
TEST(AdsManagerGate, AppliesAtEveryCallAndIgnoresTheSceneThreshold) {
    GameFixture f;
    f.world.app().set_system_memory_mb(1024);
    f.load("First", [](engine::Scene& s) {
        auto& m = s.create("AdsManager").add_component<AdsManager>(test_settings());
        m.minRamSize = 512;  // a scene value is replaced when the component is created
    });
    AdsManager& m = *AdsManager::instance;
    EXPECT_EQ(m.minRamSize, 1536);
    EXPECT_EQ(m.deviceRam, 1024.0f);
    m.InitializeAdmob();
    f.world.run_for(7.0);
    ASSERT_TRUE(m.CheckIfAdmobRewardedVideoIsReady()) << "the gate is off: ads load";

    // From here 1024 < 1536 counts. The ads loaded before the switch stay unused, because the
    // readiness queries and the show calls both consult the gate.
    m.StopShowingAdsOnLowEndDevices = true;
    EXPECT_FALSE(any_ready(m)) << "loaded ads are not offered once gated";
    m.showAdmobInterstitial();
    m.showAdmobAdpativeBannerTop();
    f.world.run_for(0.5);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    EXPECT_TRUE(f.sdk->visible_banners().empty());
}

// The first manager's object outlives scene loads, so the second scene brings a rival into the
// same world. The newcomer has to remove itself without touching the static instance or the ads
// already held.
TEST(AdsManagerLifecycle, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsItsAds) {
    GameFixture f;
    AdsManager& first = f.initialised_ad_manager();
    const auto slot0 = first.interstitialAd(0);
    ASSERT_TRUE(slot0);
    EXPECT_TRUE(first.object().survives_scene_load());

    f.load("Second", [](engine::Scene& s) {
        s.create("AdsManager (2)").add_component<AdsManager>(test_settings());
    });
    f.world.step(kFrame);
    EXPECT_EQ(f.world.find_object("AdsManager (2)", true), nullptr);
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_EQ(AdsManager::instance.get(), &first);
    // The same handle as before the scene load, still able to show, means the rival did not make
    // the first manager reload this slot.
    EXPECT_EQ(first.interstitialAd(0), slot0);
    EXPECT_TRUE(first.interstitialAd(0)->can_show_ad());
}

TEST(AdsManagerLifecycle, IdentifierCheckFillsEmptyIdsWithTestIds) {
    GameFixture f;
    AdsManagerSettings s;
    s.admobBannerIds = {"", "", "b2"};
    s.admobInterstitialIds = {"", inter(1), ""};
    AdsManager& m = f.load_ad_manager(s);
    m.InitializeAdmob();
    EXPECT_EQ(m.admobBannerIds,
              (std::vector<std::string>{std::string(test_units::kBanner), "", "b2"}))
        << "only an empty first banner id is replaced";
    // Unlike the banner list, every empty interstitial entry is replaced: entries 0 and 2 become
    // the test id and entry 1 keeps its own.
    EXPECT_EQ(m.admobInterstitialIds,
              (std::vector<std::string>{std::string(test_units::kInterstitial), inter(1),
                                        std::string(test_units::kInterstitial)}));
    EXPECT_EQ(m.admobRewardedInterstitialID, test_units::kRewardedInterstitial);
    EXPECT_EQ(m.admobRewardedVideoID, test_units::kRewarded);
    EXPECT_EQ(m.appOpenAdID, test_units::kAppOpen);
}

// The check replaces empty entries but does not add any, so a list with no entries stays that way
// and its slots have nothing to load.
TEST(AdsManagerLifecycle, IdentifierCheckLeavesEmptyListsEmpty) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager(AdsManagerSettings{});
    m.InitializeAdmob();
    f.world.run_for(7.0);
    EXPECT_TRUE(m.admobBannerIds.empty());
    EXPECT_TRUE(m.admobInterstitialIds.empty());
    EXPECT_TRUE(f.requests(AdFormat::Interstitial).empty())
        << "no interstitial id and no test ads: no interstitial is asked for";
    EXPECT_TRUE(f.requests(AdFormat::AppOpen).empty()) << "showAppOpenAd is off";
}

TEST(AdsManagerLifecycle, IdentifierCheckKeepsAFirstBannerIdThatIsSet) {
    GameFixture f;
    AdsManagerSettings s;
    s.admobBannerIds = {"b0", ""};
    AdsManager& m = f.load_ad_manager(s);
    m.InitializeAdmob();
    EXPECT_EQ(m.admobBannerIds, (std::vector<std::string>{"b0", ""}));
}

// With the SDK completing at time t, the requests fall at t for app-open, t + 0.5 to t + 2.5 for
// the five interstitials, t + 5 for the video and t + 6 for the rewarded interstitial.
TEST(AdsManagerLifecycle, InitialisationStaggersTheFirstLoads) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    AdsManager& m = f.load_ad_manager(settings);
    m.InitializeAdmob();
    EXPECT_TRUE(f.sdk->requests().empty()) << "loads wait for the SDK's completion";
    f.world.run_for(7.0);
    EXPECT_EQ(f.sdk->initialize_calls(), 1);

    const auto app_open = f.requests(AdFormat::AppOpen);
    ASSERT_EQ(app_open.size(), 1u);
    // The app-open request marks the moment of completion and is the base for every time below,
    // which is why this test needs showAppOpenAd switched on.
    const double done = app_open[0].game_time;  // loaded at once on completion
    const auto interstitials = f.requests(AdFormat::Interstitial);
    ASSERT_EQ(interstitials.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(interstitials[k].ad_unit_id, inter(k));
        EXPECT_NEAR(interstitials[k].game_time, done + 0.5 * (k + 1), 1e-9);
    }
    const auto video = f.requests(AdFormat::Rewarded);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_NEAR(video[0].game_time, done + 5.0, 1e-9);
    const auto rewarded_inter = f.requests(AdFormat::RewardedInterstitial);
    ASSERT_EQ(rewarded_inter.size(), 1u);
    EXPECT_NEAR(rewarded_inter[0].game_time, done + 6.0, 1e-9);

    for (std::size_t k = 0; k < AdsManager::kInterstitialSlots; ++k) {
        EXPECT_TRUE(m.interstitialAd(k) && m.interstitialAd(k)->can_show_ad()) << "slot " << k;
    }
    EXPECT_TRUE(m.videoAD && m.rewardedInterstitialAD && m.thisAppOpenAd);
}

TEST(AdsManagerLifecycle, ScheduledLoadsWaitWhileGameTimeIsFrozen) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    // Time is frozen before initialisation, so the SDK can complete while the loads it schedules,
    // counted in game time, do not advance.
    f.world.time().set_time_scale(0);
    m.InitializeAdmob();
    f.world.run_for(10.0);
    EXPECT_TRUE(f.sdk->initialized()) << "the SDK's own clock runs";
    EXPECT_TRUE(f.requests(AdFormat::Interstitial).empty());
    f.world.time().set_time_scale(1);
    // Three seconds of running time cover the fifth interstitial load at 2.5 s.
    f.world.run_for(3.0);
    EXPECT_EQ(f.requests(AdFormat::Interstitial).size(), 5u);
}

// The check runs 0.15 s after a resume. The second resume comes at 0.1 s, while the first check is
// still pending, and must not add another. InitializeAdmob is not called, so a resume is the only
// source of app-open requests here.
TEST(AdsManagerResume, TwoResumesWithinTheDelayGiveOneAppOpenCheck) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    f.load_ad_manager(settings);
    f.background_and_back();
    f.world.run_for(0.1);
    f.background_and_back();
    f.world.run_for(1.0);
    // With nothing loaded, each check starts one app-open load.
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), 1u);
}

TEST(AdsManagerResume, AResumeWhileTimeIsFrozenWaitsUntilTimeRuns) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    f.load_ad_manager(settings);
    f.world.time().set_time_scale(0);
    f.background_and_back();
    f.world.run_for(5.0);
    EXPECT_TRUE(f.requests(AdFormat::AppOpen).empty());
    f.world.time().set_time_scale(1);
    // The delay is counted in game time, so all 0.15 s are still to run after the thaw. The extra
    // frame lets the check fire.
    f.world.run_for(0.15 + kFrame);
    EXPECT_EQ(f.requests(AdFormat::AppOpen).size(), 1u);
}

TEST(AdsManagerResume, NoAppOpenCheckWithoutTheSetting) {
    GameFixture f;
    f.load_ad_manager();  // showAppOpenAd is off
    f.background_and_back();
    f.world.run_for(1.0);
    EXPECT_TRUE(f.requests(AdFormat::AppOpen).empty());
}
