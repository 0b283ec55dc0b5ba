#pragma once
// The one persistent component through which every screen asks for ads.
//
// Map of this file:
//   1. tables      the 25 banner rows and 5 interstitial slots behind the named
//                  members (kind and position of each row live in the .cpp)
//   2. fields      under the game's names, in its declaration order: banner
//                  handles, their Loaded then Showing flags, full-screen handles,
//                  scene settings, state
//   3. lifecycle   creation and the duplicate rule, memory gate, identifiers,
//                  initialisation, pause / resume
//   4. full-screen interstitial pool, rewarded formats, app-open
//   5. banners     one show operation per row, hide operations per position
//
// Invariants:
// - Gated (StopShowingAdsOnLowEndDevices and deviceRam < minRamSize): every
//   show, load and initialise returns at once, readiness answers false and no
//   banner view is created. Hides, the identifier check, pause / resume and the
//   SDK's event handlers are not gated.
// - Blocked by consent: while the SDK's consent answer does not allow ad
//   requests (not asked yet, the form still up, refused), the same operations
//   as the memory gate's do nothing, so that no request leaves the device and
//   no ad shows; once the answer allows them, every operation works again.
// - SDK callbacks hold a handle to the manager, never `this`: a callback that
//   arrives after the manager is gone does nothing.
// - "Ready" means the handle holds an ad and the SDK's can-show answers yes.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ads_sdk/banner_view.h"
#include "ads_sdk/full_screen_ad.h"
#include "ads_sdk/mobile_ads.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "game/ads/ads_manager_settings.h"

class AdsManager : public engine::Behaviour {
public:
    using BannerHandle = std::shared_ptr<ads_sdk::BannerView>;
    using InterstitialHandle = std::shared_ptr<ads_sdk::InterstitialAd>;

    enum class BannerKind { Standard, Rectangle, FullWidthAdaptive, CustomWidthAdaptive, Smart };

    // --- 1. tables
    // Rows in the declaration order of the banner handles.
    enum BannerRow : std::size_t {
        kBannerTop,
        kBannerBottom,
        kBannerTopLeft,
        kBannerTopRight,
        kBannerBottomLeft,
        kBannerBottomRight,
        kBannerCenter,
        kRectangleTop,
        kRectangleBottom,
        kRectangleTopLeft,
        kRectangleTopRight,
        kRectangleBottomLeft,
        kRectangleBottomRight,
        kRectangleCenter,
        kFullAdaptiveCentre,
        kFullAdaptiveTop,
        kFullAdaptiveBottom,
        kCustomWidthAdaptiveTop,
        kCustomWidthAdaptiveTopLeft,
        kCustomWidthAdaptiveTopRight,
        kCustomWidthAdaptiveBottom,
        kCustomWidthAdaptiveBottomLeft,
        kCustomWidthAdaptiveBottomRight,
        kSmartTop,
        kSmartBottom,
        kBannerRowCount
    };
    struct BannerSlot {
        BannerHandle view;
        bool Loaded = false;   // the last load of the current view succeeded
        bool Showing = false;  // meant to be on screen
    };
    static constexpr std::size_t kInterstitialSlots = 5;

    static BannerKind kind_of(BannerRow row);
    static ads_sdk::AdPosition position_of(BannerRow row);

private:
    std::array<BannerSlot, kBannerRowCount> banners_{};
    std::array<InterstitialHandle, kInterstitialSlots> interstitials_{};

public:
    explicit AdsManager(const AdsManagerSettings& settings = {});

    // --- 2. fields
    static inline engine::Ref<AdsManager> instance;

    BannerHandle& bannerViewTop = banners_[kBannerTop].view;
    BannerHandle& bannerViewBottom = banners_[kBannerBottom].view;
    BannerHandle& bannerViewTopLeft = banners_[kBannerTopLeft].view;
    BannerHandle& bannerViewTopRight = banners_[kBannerTopRight].view;
    BannerHandle& bannerViewBottomLeft = banners_[kBannerBottomLeft].view;
    BannerHandle& bannerViewBottomRight = banners_[kBannerBottomRight].view;
    BannerHandle& bannerViewCenter = banners_[kBannerCenter].view;
    BannerHandle& bannerViewRectangleTop = banners_[kRectangleTop].view;
    BannerHandle& bannerViewRectangleBottom = banners_[kRectangleBottom].view;
    BannerHandle& bannerViewRectangleTopLeft = banners_[kRectangleTopLeft].view;
    BannerHandle& bannerViewRectangleTopRight = banners_[kRectangleTopRight].view;
    BannerHandle& bannerViewRectangleBottomLeft = banners_[kRectangleBottomLeft].view;
    BannerHandle& bannerViewRectangleBottomRight = banners_[kRectangleBottomRight].view;
    BannerHandle& bannerViewRectangleCenter = banners_[kRectangleCenter].view;
    BannerHandle& bannerViewFullAdaptiveCentre = banners_[kFullAdaptiveCentre].view;
    BannerHandle& bannerViewFullAdaptiveTop = banners_[kFullAdaptiveTop].view;
    BannerHandle& bannerViewFullAdaptiveBottom = banners_[kFullAdaptiveBottom].view;
    BannerHandle& bannerViewCustomWidthAdaptiveTop = banners_[kCustomWidthAdaptiveTop].view;
    BannerHandle& bannerViewCustomWidthAdaptiveTopLeft = banners_[kCustomWidthAdaptiveTopLeft].view;
    BannerHandle& bannerViewCustomWidthAdaptiveTopRight =
        banners_[kCustomWidthAdaptiveTopRight].view;
    BannerHandle& bannerViewCustomWidthAdaptiveBottom = banners_[kCustomWidthAdaptiveBottom].view;
    BannerHandle& bannerViewCustomWidthAdaptiveBottomLeft =
        banners_[kCustomWidthAdaptiveBottomLeft].view;
    BannerHandle& bannerViewCustomWidthAdaptiveBottomRight =
        banners_[kCustomWidthAdaptiveBottomRight].view;
    BannerHandle& bannerViewSmartTop = banners_[kSmartTop].view;
    BannerHandle& bannerViewSmartBottom = banners_[kSmartBottom].view;

    bool& bannerViewTopLoaded = banners_[kBannerTop].Loaded;
    bool& bannerViewBottomLoaded = banners_[kBannerBottom].Loaded;
    bool& bannerViewTopLeftLoaded = banners_[kBannerTopLeft].Loaded;
    bool& bannerViewTopRightLoaded = banners_[kBannerTopRight].Loaded;
    bool& bannerViewBottomLeftLoaded = banners_[kBannerBottomLeft].Loaded;
    bool& bannerViewBottomRightLoaded = banners_[kBannerBottomRight].Loaded;
    bool& bannerViewCenterLoaded = banners_[kBannerCenter].Loaded;
    bool& bannerViewRectangleTopLoaded = banners_[kRectangleTop].Loaded;
    bool& bannerViewRectangleBottomLoaded = banners_[kRectangleBottom].Loaded;
    bool& bannerViewRectangleTopLeftLoaded = banners_[kRectangleTopLeft].Loaded;
    bool& bannerViewRectangleTopRightLoaded = banners_[kRectangleTopRight].Loaded;
    bool& bannerViewRectangleBottomLeftLoaded = banners_[kRectangleBottomLeft].Loaded;
    bool& bannerViewRectangleBottomRightLoaded = banners_[kRectangleBottomRight].Loaded;
    bool& bannerViewRectangleCenterLoaded = banners_[kRectangleCenter].Loaded;
    bool& bannerViewFullAdaptiveCentreLoaded = banners_[kFullAdaptiveCentre].Loaded;
    bool& bannerViewFullAdaptiveTopLoaded = banners_[kFullAdaptiveTop].Loaded;
    bool& bannerViewFullAdaptiveBottomLoaded = banners_[kFullAdaptiveBottom].Loaded;
    bool& bannerViewCustomWidthAdaptiveTopLoaded = banners_[kCustomWidthAdaptiveTop].Loaded;
    bool& bannerViewCustomWidthAdaptiveTopLeftLoaded = banners_[kCustomWidthAdaptiveTopLeft].Loaded;
    bool& bannerViewCustomWidthAdaptiveTopRightLoaded =
        banners_[kCustomWidthAdaptiveTopRight].Loaded;
    bool& bannerViewCustomWidthAdaptiveBottomLoaded = banners_[kCustomWidthAdaptiveBottom].Loaded;
    bool& bannerViewCustomWidthAdaptiveBottomLeftLoaded =
        banners_[kCustomWidthAdaptiveBottomLeft].Loaded;
    bool& bannerViewCustomWidthAdaptiveBottomRightLoaded =
        banners_[kCustomWidthAdaptiveBottomRight].Loaded;
    bool& bannerViewSmartTopLoaded = banners_[kSmartTop].Loaded;
    bool& bannerViewSmartBottomLoaded = banners_[kSmartBottom].Loaded;

    bool& bannerViewTopShowing = banners_[kBannerTop].Showing;
    bool& bannerViewBottomShowing = banners_[kBannerBottom].Showing;
    bool& bannerViewTopLeftShowing = banners_[kBannerTopLeft].Showing;
    bool& bannerViewTopRightShowing = banners_[kBannerTopRight].Showing;
    bool& bannerViewBottomLeftShowing = banners_[kBannerBottomLeft].Showing;
    bool& bannerViewBottomRightShowing = banners_[kBannerBottomRight].Showing;
    bool& bannerViewCenterShowing = banners_[kBannerCenter].Showing;
    bool& bannerViewRectangleTopShowing = banners_[kRectangleTop].Showing;
    bool& bannerViewRectangleBottomShowing = banners_[kRectangleBottom].Showing;
    bool& bannerViewRectangleTopLeftShowing = banners_[kRectangleTopLeft].Showing;
    bool& bannerViewRectangleTopRightShowing = banners_[kRectangleTopRight].Showing;
    bool& bannerViewRectangleBottomLeftShowing = banners_[kRectangleBottomLeft].Showing;
    bool& bannerViewRectangleBottomRightShowing = banners_[kRectangleBottomRight].Showing;
    bool& bannerViewRectangleCenterShowing = banners_[kRectangleCenter].Showing;
    bool& bannerViewFullAdaptiveCentreShowing = banners_[kFullAdaptiveCentre].Showing;
    bool& bannerViewFullAdaptiveTopShowing = banners_[kFullAdaptiveTop].Showing;
    bool& bannerViewFullAdaptiveBottomShowing = banners_[kFullAdaptiveBottom].Showing;
    bool& bannerViewCustomWidthAdaptiveTopShowing = banners_[kCustomWidthAdaptiveTop].Showing;
    bool& bannerViewCustomWidthAdaptiveTopLeftShowing =
        banners_[kCustomWidthAdaptiveTopLeft].Showing;
    bool& bannerViewCustomWidthAdaptiveTopRightShowing =
        banners_[kCustomWidthAdaptiveTopRight].Showing;
    bool& bannerViewCustomWidthAdaptiveBottomShowing = banners_[kCustomWidthAdaptiveBottom].Showing;
    bool& bannerViewCustomWidthAdaptiveBottomLeftShowing =
        banners_[kCustomWidthAdaptiveBottomLeft].Showing;
    bool& bannerViewCustomWidthAdaptiveBottomRightShowing =
        banners_[kCustomWidthAdaptiveBottomRight].Showing;
    bool& bannerViewSmartTopShowing = banners_[kSmartTop].Showing;
    bool& bannerViewSmartBottomShowing = banners_[kSmartBottom].Showing;

    InterstitialHandle& interstitialAd0 = interstitials_[0];
    InterstitialHandle& interstitialAd1 = interstitials_[1];
    InterstitialHandle& interstitialAd2 = interstitials_[2];
    InterstitialHandle& interstitialAd3 = interstitials_[3];
    InterstitialHandle& interstitialAd4 = interstitials_[4];
    std::shared_ptr<ads_sdk::RewardedInterstitialAd> rewardedInterstitialAD;
    std::shared_ptr<ads_sdk::RewardedAd> videoAD;
    std::shared_ptr<ads_sdk::AppOpenAd> thisAppOpenAd;

    // Scene settings.
    bool showAppOpenAd = false;
    bool StopShowingAdsOnLowEndDevices = false;
    std::vector<std::string> admobBannerIds;
    std::vector<std::string> admobInterstitialIds;
    std::string admobRewardedInterstitialID;
    std::string admobRewardedVideoID;
    std::string appOpenAdID;
    bool ShowTestAds = false;

    // State.
    int minRamSize = 1536;  // megabytes; set again when the component is created
    bool isAdAlreadyShowing = false;
    float deviceRam = 0;  // megabytes, read when the component is created
    bool wentToBackground = false;
    int bannerInc = 0;
    bool isShowingAppOpenAd = false;

    // --- 3. lifecycle
    void on_created() override;
    void on_app_paused() override;
    void on_app_resumed() override;
    const engine::InvokeTable& invocables() const override;

    void InitializeAdmob();
    bool ads_gated() const;
    // The SDK's consent answer allows ad requests (or there is no SDK to ask).
    bool consent_allows_ads() const;
    // The memory gate or the consent: no request, no show.
    bool ads_blocked() const;

    // --- 4. full-screen
    void showAdmobInterstitial();
    void ShowAdmobRewardedVideoAd();
    bool CheckIfAdmobRewardedVideoIsReady();
    void ShowAdmobRewardedInterstitial();
    bool checkIfAdmobRewardedInterstitialIsLoaded();
    void ShowAdmobRewardVideoRewardInter();
    bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
    void LoadAppOpenAd();
    void ShowAdmobAppOpenAd();

    // --- 5. banners
    void showAdMobBannerTop() { show_banner(kBannerTop); }
    void showAdMobBannerBottom() { show_banner(kBannerBottom); }
    void showAdMobBannerTopLeft() { show_banner(kBannerTopLeft); }
    void showAdMobBannerTopRight() { show_banner(kBannerTopRight); }
    void showAdMobBannerBottomLeft() { show_banner(kBannerBottomLeft); }
    void showAdMobBannerBottomRight() { show_banner(kBannerBottomRight); }
    void showAdMobBannerCenter() { show_banner(kBannerCenter); }
    void showAdMobRectangleBannerTop() { show_banner(kRectangleTop); }
    void showAdMobRectangleBannerBottom() { show_banner(kRectangleBottom); }
    void showAdMobRectangleBannerTopLeft() { show_banner(kRectangleTopLeft); }
    void showAdMobRectangleBannerTopRight() { show_banner(kRectangleTopRight); }
    void showAdMobRectangleBannerBottomLeft() { show_banner(kRectangleBottomLeft); }
    void showAdMobRectangleBannerBottomRight() { show_banner(kRectangleBottomRight); }
    void showAdMobRectangleBannerCenter() { show_banner(kRectangleCenter); }
    void showAdmobAdpativeBannerTop() { show_banner(kFullAdaptiveTop); }
    void showAdmobAdpativeBannerBottom() { show_banner(kFullAdaptiveBottom); }
    void showAdmobAdpativeBannerCenter() { show_banner(kFullAdaptiveCentre); }
    void showAdmobAdpativeBannerTopCustomWidth() { show_banner(kCustomWidthAdaptiveTop); }
    void showAdmobAdpativeBannerBottomCustomWidth() { show_banner(kCustomWidthAdaptiveBottom); }
    void showAdmobAdpativeBannerTopLeftCustomWidth() { show_banner(kCustomWidthAdaptiveTopLeft); }
    void showAdmobAdpativeBannerTopRightCustomWidth() { show_banner(kCustomWidthAdaptiveTopRight); }
    void showAdmobAdpativeBannerBottomLeftCustomWidth() {
        show_banner(kCustomWidthAdaptiveBottomLeft);
    }
    void showAdmobAdpativeBannerBottomRightCustomWidth() {
        show_banner(kCustomWidthAdaptiveBottomRight);
    }
    void showAdmobSmartBannerTop() { show_banner(kSmartTop); }
    void showAdmobSmartBannerBottom() { show_banner(kSmartBottom); }

    void hideAdmobTopBanner() { hide_banners_at(ads_sdk::AdPosition::Top); }
    void hideAdmobBottomBanner() { hide_banners_at(ads_sdk::AdPosition::Bottom); }
    void hideAdmobTopLeftBanner() { hide_banners_at(ads_sdk::AdPosition::TopLeft); }
    void hideAdmobTopRightBanner() { hide_banners_at(ads_sdk::AdPosition::TopRight); }
    void hideAdmobBottomLeftBanner() { hide_banners_at(ads_sdk::AdPosition::BottomLeft); }
    void hideAdmobBottomRightBanner() { hide_banners_at(ads_sdk::AdPosition::BottomRight); }
    void hideAdmobCenterBanner() { hide_banners_at(ads_sdk::AdPosition::Center); }
    void hideAllAdmobBanners();

    const BannerSlot& banner(BannerRow row) const { return banners_[row]; }

private:
    ads_sdk::MobileAds* sdk() const;

    // The rewarded formats load and reload alike: the ad goes into `slot`, its
    // impression and close keep the flags, and a close loads the next one.
    template <class Ad>
    void load_rewarded_format(std::shared_ptr<Ad> AdsManager::*slot, const std::string& id,
                              void (AdsManager::*reload)());

    // --- lifecycle internals
    void checkForAdIds();
    void OnInitializationComp(const ads_sdk::InitializationStatus& status);
    void DelayInAppOpen();

    // --- the interstitial pool: one family of members, one implementation per slot k
    void tryToLoadAllInterstitials();
    void load_slot(std::size_t k);
    void load_slot_with(std::size_t k, const std::string& adUnitId);
    void register_slot_events(std::size_t k, const InterstitialHandle& ad);
    bool show_slot(std::size_t k);

    void loadAdMobInterstital0() { load_slot(0); }
    void loadAdMobInterstital1() { load_slot(1); }
    void loadAdMobInterstital2() { load_slot(2); }
    void loadAdMobInterstital3() { load_slot(3); }
    void loadAdMobInterstital4() { load_slot(4); }
    void loadInterstitialAdCustom0(const std::string& id) { load_slot_with(0, id); }
    void loadInterstitialAdCustom1(const std::string& id) { load_slot_with(1, id); }
    void loadInterstitialAdCustom2(const std::string& id) { load_slot_with(2, id); }
    void loadInterstitialAdCustom3(const std::string& id) { load_slot_with(3, id); }
    void loadInterstitialAdCustom4(const std::string& id) { load_slot_with(4, id); }
    void RegisterInterEvents0(const InterstitialHandle& ad) { register_slot_events(0, ad); }
    void RegisterInterEvents1(const InterstitialHandle& ad) { register_slot_events(1, ad); }
    void RegisterInterEvents2(const InterstitialHandle& ad) { register_slot_events(2, ad); }
    void RegisterInterEvents3(const InterstitialHandle& ad) { register_slot_events(3, ad); }
    void RegisterInterEvents4(const InterstitialHandle& ad) { register_slot_events(4, ad); }
    bool showAdmobInter0() { return show_slot(0); }
    bool showAdmobInter1() { return show_slot(1); }
    bool showAdmobInter2() { return show_slot(2); }
    bool showAdmobInter3() { return show_slot(3); }
    bool showAdmobInter4() { return show_slot(4); }

    // --- rewarded formats
    void LoadVideoAD();
    void loadAdmobRewardedInterstitial();
    bool video_ready() const;
    bool rewarded_interstitial_ready() const;

    // --- banners
    void show_banner(BannerRow row);
    void hide_banners_at(ads_sdk::AdPosition position);
    BannerHandle showAdmobBanner(BannerHandle view, const ads_sdk::AdSize& size,
                                 ads_sdk::AdPosition position);
    std::string next_banner_id();
    void changeBannerBools(const BannerHandle& _view, bool state);
    void ListenToAdEvents(const BannerHandle& _view);
    void HideBannersForAppOpenAd();
    void ShowBannersForAppOpenAd();

    mutable bool missing_sdk_logged_ = false;
};
