// The consent flow that alone initialises the ads, and the field-less components
// that ask for an interstitial when their scene starts or their object activates.

#include "game/ads/ad_inters.h"
#include "game/ads/adintersetialrect.h"
#include "game/ads/ads_calling.h"
#include "game/ads/ads_loading_intersetial.h"
#include "game/ads/advertisementloading.h"
#include "game/ads/ump_manager.h"
#include "game/game_fixture.h"

using ads_sdk::AdFormat;
using game_test::GameFixture;
using game_test::kFrame;
using game_test::test_network;
using game_test::test_settings;

// Follows consent from UmpManager to AdsManager, then checks the small components that ask the
// manager for an interstitial. UmpManager waits for its delayed FuncStart call, runs the SDK's
// consent flow and has the ads initialised if the result allows it. The trigger components usually
// sit in a second scene and reach a manager that came with the first. The last tests press on the
// manager itself, which has to refuse requests as long as consent does not allow them. World time
// drives delays, answers and loads, so the amounts passed to run_for matter.
TEST(UmpManager, OnlyAnAllowedCompleteFlowWithAnAdManagerInitialisesTheAds) {
    const struct {
        const char* name;
        bool required;
        ads_sdk::ConsentAnswer answer;
        bool offline;
        bool form_error;
        bool ad_manager;
        bool initialised;
        const char* log;
    } cases[] = {
        {"consent not required", false, ads_sdk::ConsentAnswer::Refuse, false, false, true, true,
         nullptr},
        {"consent given", true, ads_sdk::ConsentAnswer::Consent, false, false, true, true, nullptr},
        {"consent refused", true, ads_sdk::ConsentAnswer::Refuse, false, false, true, false,
         nullptr},
        {"update error", true, ads_sdk::ConsentAnswer::Consent, true, false, true, false,
         "consent information update failed"},
        {"form error", true, ads_sdk::ConsentAnswer::Consent, false, true, true, false,
         "consent form error"},
        {"no ad manager", false, ads_sdk::ConsentAnswer::Consent, false, false, false, false,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto network = test_network();
        network.consent.required = c.required;
        network.consent.answer = c.answer;
        network.offline = c.offline;
        if (c.form_error) {
            ads_sdk::InjectedError e;
            e.operation = ads_sdk::InjectedOperation::ConsentForm;
            network.errors.push_back(e);
        }
        GameFixture f(network);
        const bool with_manager = c.ad_manager;
        f.load("First", [with_manager](engine::Scene& s) {
            // The object is created in both variants, so the last row tests a missing component on
            // an object that is there under its usual name.
            auto& o = s.create("AdsManager");
            if (with_manager) o.add_component<AdsManager>(test_settings());
            s.create("Consent").add_component<UmpManager>();
        });
        f.world.step(kFrame);
        auto* ump = f.world.find_object("Consent")->get_component<UmpManager>();
        // After one frame the delayed call is still pending, and 0.25 s later it has fired. The
        // consent flow begins with that call, so the results are read three seconds after it.
        EXPECT_TRUE(ump->is_invoking("FuncStart"));
        f.world.run_for(0.25);
        EXPECT_FALSE(ump->is_invoking("FuncStart"));
        f.world.run_for(3.0);
        EXPECT_EQ(f.sdk->initialized(), c.initialised);
        // The five interstitial slots each send one initial load, so 5 shows that initialisation
        // went through to the pool and 0 that nothing slipped out before it.
        EXPECT_EQ(f.requests(AdFormat::Interstitial).size(), c.initialised ? 5u : 0u);
        if (c.log) {
            EXPECT_TRUE(f.log.contains(c.log));
        } else {
            // A fault inside an SDK callback is caught and logged by the SDK, so
            // only the log shows it.
            for (const auto& e : f.log.entries()) {
                EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
            }
        }
    }
}

TEST(UmpManager, TheFlowFinishesAfterItsSceneIsGone) {
    auto network = test_network();
    network.consent.required = true;
    // The delayed answer leaves the form up at 0.5 s, so the scene is replaced while the answer is
    // still outstanding.
    network.consent.answer_after = 1.0;
    GameFixture f(network);
    f.load("First", [](engine::Scene& s) {
        s.create("AdsManager").add_component<AdsManager>(test_settings());
        s.create("Consent").add_component<UmpManager>();
    });
    f.world.run_for(0.5);
    ASSERT_TRUE(f.sdk->consent_form_showing());
    f.load("Second", [](engine::Scene&) {});
    // The answer now arrives with the UmpManager's scene gone. The rest of the flow therefore has
    // to work without that component, and the manager has to have survived the scene change.
    f.world.run_for(2.0);
    EXPECT_TRUE(f.sdk->initialized());
}

namespace {

// A scene with an initialised pool and `T` on an object that starts inactive.
template <class T>
engine::Ref<engine::Object> pool_and(GameFixture& f) {
    f.initialised_ad_manager();
    engine::Ref<engine::Object> panel;
    f.load("Second", [&panel](engine::Scene& s) {
        auto& o = s.create("Panel");
        o.add_component<T>();
        o.set_active(false);
        panel = &o;
    });
    return panel;
}

// Loads `T` into a new scene on an active object and expects an interstitial from its start alone.
// The check straight after load tells a start from work done while the scene is built; the two
// frames leave room for the start and for the ad to come up.
template <class T>
void expect_interstitial_on_scene_start() {
    GameFixture f;
    f.initialised_ad_manager();
    f.load("Second", [](engine::Scene& s) { s.create("Screen").add_component<T>(); });
    EXPECT_FALSE(f.sdk->full_screen_ad()) << "asked when the scene starts, not when built";
    f.world.step(kFrame);
    f.world.step(kFrame);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    EXPECT_EQ(f.sdk->full_screen_ad()->format, AdFormat::Interstitial);
}

// Counts activations through the loads they cause: an ask with an empty pool schedules five slot
// loads, so three activations give 3 x 5 = 15. If a component asked both on start and on
// activation, the first activation would count twice and give 20.
template <class T>
void expect_one_request_per_activation() {
    GameFixture f;
    f.load_ad_manager();  // nothing loaded: every request restarts the pool's reload
    engine::Ref<engine::Object> panel;
    f.load("Second", [&panel](engine::Scene& s) {
        auto& o = s.create("Panel");
        o.add_component<T>();
        o.set_active(false);
        panel = &o;
    });
    // One frame per activation keeps the three asks ahead of the first slot load, which is due 0.5
    // s after an ask. A slot filled in between would let an ask show an ad.
    for (int i = 0; i < 3; ++i) {
        panel->set_active(true);
        f.world.step(kFrame);
        panel->set_active(false);
    }
    f.world.run_for(4.0);
    EXPECT_EQ(f.requests(AdFormat::Interstitial).size(), 15u);
}

}  // namespace

TEST(AdTriggers, AdIntersAndAdsCallingAskWhenTheirSceneStarts) {
    expect_interstitial_on_scene_start<Ad_Inters>();
    expect_interstitial_on_scene_start<AdsCalling>();
}

TEST(AdTriggers, EveryActivationAsksForOneInterstitial) {
    expect_one_request_per_activation<adintersetialrect>();
    expect_one_request_per_activation<AdsLoadingIntersetial>();
}

TEST(AdTriggers, AdvertisementloadingAsksOneSecondAfterActivation) {
    GameFixture f;
    auto panel = pool_and<advertisementloading>(f);
    f.world.time().set_time_scale(0);
    panel->set_active(true);
    f.world.step(kFrame);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "its start sets the time scale to 1";
    // One frame has passed, so this stops at 1.0 s less one frame, just short of the ask; the next
    // run ends two frames past 1.0 s.
    f.world.run_for(1.0 - 2 * kFrame);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    f.world.run_for(3 * kFrame);
    EXPECT_TRUE(f.sdk->full_screen_ad());
}

TEST(AdTriggers, AdvertisementloadingActivatedWhileTimeIsFrozenWaitsForTime) {
    GameFixture f;
    auto panel = pool_and<advertisementloading>(f);
    panel->set_active(true);
    f.world.step(kFrame);  // started: its start will not run again
    panel->set_active(false);
    f.world.run_for(2.0);
    f.run_until_ad_closed();  // the first activation's ad
    f.world.run_for(3.0);

    const auto shown = f.impressions().size();
    // The start that set the scale to 1 has already run, so the scale stays at 0. The delay counts
    // scaled time: five seconds of world time bring no ad, and one second plus two frames after
    // thawing bring exactly one.
    f.world.time().set_time_scale(0);
    panel->set_active(true);
    f.world.run_for(5.0);
    EXPECT_EQ(f.impressions().size(), shown);
    f.world.time().set_time_scale(1);
    f.world.run_for(1.0 + 2 * kFrame);
    EXPECT_EQ(f.impressions().size(), shown + 1);
}

TEST(AdTriggers, WithoutAnAdManagerTheAskIsALoggedScriptError) {
    GameFixture f;
    f.load("First", [](engine::Scene& s) { s.create("Screen").add_component<Ad_Inters>(); });
    f.world.run_for(1.0);
    // The failed ask is reported under the component's name and callback and the world runs on; no
    // request leaves without a manager.
    EXPECT_TRUE(f.log.contains("Ad_Inters.on_start"));
    EXPECT_TRUE(f.sdk->requests().empty());
}

namespace {

// Every operation of the ad manager that may request or show an ad.
void ask_for_every_ad(AdsManager& m) {
    using Op = void (AdsManager::*)();
    const Op ops[] = {
        &AdsManager::InitializeAdmob,
        &AdsManager::showAdmobInterstitial,
        &AdsManager::ShowAdmobRewardedVideoAd,
        &AdsManager::ShowAdmobRewardedInterstitial,
        &AdsManager::ShowAdmobRewardVideoRewardInter,
        &AdsManager::LoadAppOpenAd,
        &AdsManager::ShowAdmobAppOpenAd,
        &AdsManager::showAdMobBannerTop,
        &AdsManager::showAdMobBannerBottom,
        &AdsManager::showAdMobBannerCenter,
        &AdsManager::showAdMobRectangleBannerBottomLeft,
        &AdsManager::showAdMobRectangleBannerCenter,
        &AdsManager::showAdmobAdpativeBannerTop,
        &AdsManager::showAdmobAdpativeBannerBottom,
        &AdsManager::showAdmobAdpativeBannerTopCustomWidth,
        &AdsManager::showAdmobSmartBannerTop,
        &AdsManager::showAdmobSmartBannerBottom,
    };
    for (const Op op : ops) (m.*op)();
    // These hold only where no ad is loaded, so the helper suits callers that expect the manager
    // to have refused everything.
    EXPECT_FALSE(m.CheckIfAdmobRewardedVideoIsReady());
    EXPECT_FALSE(m.checkIfAdmobRewardedInterstitialIsLoaded());
    EXPECT_FALSE(m.CheckIfAdmobRewardVideoRewardInterIsLoaded());
}

// A negative answer_after leaves the form up until a test answers it; otherwise the answer comes
// by itself after that many seconds.
ads_sdk::NetworkConfig consent_required(ads_sdk::ConsentAnswer answer, double answer_after) {
    auto network = test_network();
    network.consent.required = true;
    network.consent.answer = answer;
    network.consent.answer_after = answer_after;
    return network;
}

// A first start on a device that was never asked: the manager and the consent
// flow in one scene, app-open ads on.
AdsManager& first_start(GameFixture& f) {
    // Comes before the scene is loaded, so that an answer remembered by the SDK cannot decide the
    // flow at its start.
    f.sdk->consent_information().reset();
    AdsManagerSettings settings = test_settings();
    settings.showAppOpenAd = true;
    f.load("First", [settings](engine::Scene& s) {
        s.create("AdsManager").add_component<AdsManager>(settings);
        s.create("Consent").add_component<UmpManager>();
    });
    return *AdsManager::instance;
}

}  // namespace

// A change from the game as first built: a screen's request went out whatever
// the consent answer, so a player who refused (or was still being asked) got
// banners and sent requests.
TEST(AdsConsentGate, NoRequestLeavesAndNoAdShowsUntilConsentAllowsIt) {
    const struct {
        const char* name;
        ads_sdk::ConsentAnswer answer;
        double answer_after;  // negative: the form stays up
        double ask_at;        // seconds after the start
    } cases[] = {
        {"not asked yet", ads_sdk::ConsentAnswer::Refuse, -1, 0.0},
        {"the form is up", ads_sdk::ConsentAnswer::Consent, -1, 2.0},
        {"refused", ads_sdk::ConsentAnswer::Refuse, 0.2, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f(consent_required(c.answer, c.answer_after));
        AdsManager& m = first_start(f);
        f.world.run_for(c.ask_at);
        ask_for_every_ad(m);
        f.background_and_back();  // an app-open ad would be due now
        f.world.run_for(10.0);
        // A second round, with the refusal or the waiting form long in place. The ten seconds
        // after each round give delayed loads, such as the slot loads, time to show up as traffic.
        ask_for_every_ad(m);
        f.world.run_for(10.0);
        EXPECT_FALSE(m.consent_allows_ads());
        EXPECT_EQ(f.sdk->traffic().to_ad_servers(), 0) << "requests went out";
        EXPECT_TRUE(f.sdk->visible_banners().empty());
        EXPECT_FALSE(f.sdk->full_screen_ad());
        EXPECT_TRUE(f.sdk->impressions().empty());
    }
}

TEST(AdsConsentGate, OnceConsentIsGivenTheAdsWorkAsBefore) {
    // No answer comes by itself, so the test decides when the form closes and can ask for a banner
    // before that.
    GameFixture f(consent_required(ads_sdk::ConsentAnswer::Consent, -1));
    AdsManager& m = first_start(f);
    f.world.run_for(1.0);
    ASSERT_TRUE(f.sdk->consent_form_showing());
    m.showAdmobAdpativeBannerTop();  // the splash's banner while the form is up
    f.world.run_for(1.0);
    EXPECT_EQ(f.sdk->traffic().ad_requests, 0);

    ASSERT_TRUE(f.sdk->answer_consent_form(ads_sdk::ConsentAnswer::Consent));
    f.world.run_for(7.0);
    EXPECT_TRUE(f.sdk->initialized());
    EXPECT_EQ(f.requests(AdFormat::Interstitial).size(), 5u) << "the initial loads";
    m.showAdmobAdpativeBannerTop();
    f.world.run_for(1.0);
    EXPECT_EQ(f.sdk->visible_banners().size(), 1u);
    m.showAdmobInterstitial();
    f.run_until_ad_closed();
    EXPECT_EQ(f.impressions().size(), 1u);
}
