// AdsManager, lifecycle: creation, the memory gate, identifiers, initialisation and
// pause / resume. The full-screen formats are in ads_manager_full_screen.cpp,
// the banners in ads_manager_banners.cpp.

#include "game/ads/ads_manager.h"

#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/services/ad_calls.h"

namespace {
// Compared with the device memory in ads_gated(). The comparison is strict, so a device that
// reports exactly 1536 is not gated.
constexpr int kMinRamSizeMb = 1536;
// Delay between a resume and the app-open check. A further resume within it starts the wait again.
constexpr double kAppOpenDelay = 0.15;
// Both rewarded loads are delayed, by different amounts, so they start neither with the
// interstitial loads nor with each other.
constexpr double kLoadVideoDelay = 5.0;
constexpr double kRewardedInterstitialDelay = 6.0;
}  // namespace

AdsManager::AdsManager(const AdsManagerSettings& settings)
    : showAppOpenAd(settings.showAppOpenAd),
      StopShowingAdsOnLowEndDevices(settings.StopShowingAdsOnLowEndDevices),
      admobBannerIds(settings.admobBannerIds),
      admobInterstitialIds(settings.admobInterstitialIds),
      admobRewardedInterstitialID(settings.admobRewardedInterstitialID),
      admobRewardedVideoID(settings.admobRewardedVideoID),
      appOpenAdID(settings.appOpenAdID),
      ShowTestAds(settings.ShowTestAds) {}

// Maps the names given to invoke() and cancel_invoke() to methods, so a renamed entry must change
// at its callers too. The table is built on the first call and shared by all instances; that works
// because each entry receives the manager as an argument instead of capturing one.
const engine::InvokeTable& AdsManager::invocables() const {
    static const engine::InvokeTable table = [] {
        auto t = engine::InvokeTable::of<AdsManager>({
            {"LoadVideoAD", &AdsManager::LoadVideoAD},
            {"loadAdmobRewardedInterstitial", &AdsManager::loadAdmobRewardedInterstitial},
            {"DelayInAppOpen", &AdsManager::DelayInAppOpen},
        });
        // Adds loadAdMobInterstital0 to loadAdMobInterstital4. The lambda copies k, so each entry
        // keeps its own slot number after the loop ends.
        for (std::size_t k = 0; k < kInterstitialSlots; ++k) {
            t.add_call<AdsManager>("loadAdMobInterstital" + std::to_string(k),
                                   [k](AdsManager& m) { m.load_slot(k); });
        }
        return t;
    }();
    return table;
}

namespace {

// The kit's screens and levels call the ads through this (game/services/ad_calls.h),
// and the instance answers.
class InstanceCalls final : public AdCalls {
public:
    void showAdmobInterstitial() override { AdsManager::instance->showAdmobInterstitial(); }
    void showAdmobAdpativeBannerTop() override {
        AdsManager::instance->showAdmobAdpativeBannerTop();
    }
    void showAdMobRectangleBannerBottomLeft() override {
        AdsManager::instance->showAdMobRectangleBannerBottomLeft();
    }
    void hideAdmobTopBanner() override { AdsManager::instance->hideAdmobTopBanner(); }
    void hideAdmobBottomLeftBanner() override { AdsManager::instance->hideAdmobBottomLeftBanner(); }
};
// Holds no state and looks up AdsManager::instance on each call. Its static storage keeps the
// pointer passed to set_live() valid after on_created() returns.
InstanceCalls instance_calls;

}  // namespace

void AdsManager::on_created() {
    // A duplicate still runs the rest (it is gone at the end of the frame); the
    // instance keeps its ads.
    if (instance && &instance->object() != &object()) {
        object().destroy();
    } else {
        instance = this;
        AdCalls::set_live(this, &instance_calls);
    }
    // The gate depends on these two values. Until deviceRam is read it is 0, so a manager with
    // StopShowingAdsOnLowEndDevices set counts as gated before this point.
    minRamSize = kMinRamSizeMb;
    deviceRam = static_cast<float>(app().system_memory_mb());
    object().set_survives_scene_load();
}

bool AdsManager::ads_gated() const {
    return StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize);
}

bool AdsManager::consent_allows_ads() const {
    // Without an SDK nothing can be requested anyway (sdk() says so once).
    ads_sdk::MobileAds* ads = ads_sdk::MobileAds::of(world());
    return !ads || ads->consent_information().can_request_ads();
}

// The memory gate is tested first, so a gated device does not consult the SDK's consent answer at
// all.
bool AdsManager::ads_blocked() const {
    return ads_gated() || !consent_allows_ads();
}

// The flag is mutable so that this const accessor can limit the error to one per manager, however
// often ads are requested.
ads_sdk::MobileAds* AdsManager::sdk() const {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world());
    if (!sdk && !missing_sdk_logged_) {
        missing_sdk_logged_ = true;
        engine::log_error(
            "AdsManager: no ads SDK for this world, so no ad is requested; create an "
            "ads_sdk::MobileAds for the world before the first scene loads");
    }
    return sdk;
}

// Fills empty identifiers with test units and leaves configured ones alone: interstitial ids {"",
// "x"} become {test id, "x"}. Empty banner entries after the first stay empty here, and
// next_banner_id() substitutes the test id when their turn comes.
void AdsManager::checkForAdIds() {
    // Only an existing, empty first entry is replaced: an empty list stays empty and
    // every banner then takes the test id when it is created.
    if (!admobBannerIds.empty() && admobBannerIds[0].empty()) {
        admobBannerIds[0] = std::string(ads_sdk::test_units::kBanner);
    }
    for (auto& id : admobInterstitialIds) {
        if (id.empty()) id = std::string(ads_sdk::test_units::kInterstitial);
    }
    if (admobRewardedInterstitialID.empty()) {
        admobRewardedInterstitialID = std::string(ads_sdk::test_units::kRewardedInterstitial);
    }
    if (admobRewardedVideoID.empty()) {
        admobRewardedVideoID = std::string(ads_sdk::test_units::kRewarded);
    }
    if (appOpenAdID.empty()) appOpenAdID = std::string(ads_sdk::test_units::kAppOpen);
}

// The identifiers are filled in before the SDK lookup, so that step happens even when there is no
// SDK. Loading starts only from the completion callback, through OnInitializationComp().
void AdsManager::InitializeAdmob() {
    if (ads_blocked()) return;
    checkForAdIds();
    ads_sdk::MobileAds* ads = sdk();
    if (!ads) return;
    ads->initialize([self = engine::Ref<AdsManager>(this)](const ads_sdk::InitializationStatus& s) {
        if (AdsManager* m = self.get()) m->OnInitializationComp(s);
    });
}

// Interstitials are requested at once, the rewarded video after 5.0 and the rewarded interstitial
// after 6.0. showAppOpenAd is read here, so a change made while the SDK was initialising still
// counts.
void AdsManager::OnInitializationComp(const ads_sdk::InitializationStatus&) {
    invoke("LoadVideoAD", kLoadVideoDelay);
    tryToLoadAllInterstitials();
    invoke("loadAdmobRewardedInterstitial", kRewardedInterstitialDelay);
    if (showAppOpenAd) LoadAppOpenAd();
}

void AdsManager::on_app_paused() {
    wentToBackground = true;
}

void AdsManager::on_app_resumed() {
    // Dropping the pending call first leaves one check scheduled when resumes follow each other
    // quickly.
    cancel_invoke("DelayInAppOpen");
    invoke("DelayInAppOpen", kAppOpenDelay);
}

void AdsManager::DelayInAppOpen() {
    // A resume with no earlier pause, as may happen at launch, shows nothing because
    // wentToBackground is still false. The flags are read after the delay, so an ad that began
    // showing meanwhile also prevents this one.
    if (wentToBackground && showAppOpenAd && !isAdAlreadyShowing) ShowAdmobAppOpenAd();
}
