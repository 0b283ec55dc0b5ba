#pragma once
// The one persistent component through which every screen asks for ads.
//
// Map of this file:
//   1. tables      the 25 banner rows and 5 interstitial slots, and the accessors
//                  that reach them by row (kind and position of each row live in
//                  the .cpp)
//   2. fields      under the game's names, in its declaration order: full-screen
//                  handles, scene settings, state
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
    // Rows in the declaration order of the banner handles. Row kRectangleTop is
    // the game's handle bannerViewRectangleTop with its flags
    // bannerViewRectangleTopLoaded and bannerViewRectangleTopShowing, reached as
    // banner(kRectangleTop).view, .Loaded and .Showing; the standard rows carry
    // "Banner" instead of a kind (kBannerTop is bannerViewTop).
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

    // The flags are the game's public fields, so a caller may set them as well.
    const BannerSlot& banner(BannerRow row) const { return banners_[row]; }
    BannerSlot& banner(BannerRow row) { return banners_[row]; }
    // interstitialAd(k) is the game's interstitialAd0 ... interstitialAd4.
    const InterstitialHandle& interstitialAd(std::size_t k) const { return interstitials_.at(k); }

private:
    std::array<BannerSlot, kBannerRowCount> banners_{};
    std::array<InterstitialHandle, kInterstitialSlots> interstitials_{};

public:
    explicit AdsManager(const AdsManagerSettings& settings = {});

    // --- 2. fields
    static inline engine::Ref<AdsManager> instance;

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

    // --- the interstitial pool: the game's four members for each of the five slots
    // are four members taking the slot k: load_slot is loadAdMobInterstital k (scheduled by
    // that name), load_slot_with loadInterstitialAdCustom k, register_slot_events
    // RegisterInterEvents k and show_slot showAdmobInter k.
    void tryToLoadAllInterstitials();
    void load_slot(std::size_t k);
    void load_slot_with(std::size_t k, const std::string& adUnitId);
    void register_slot_events(std::size_t k, const InterstitialHandle& ad);
    bool show_slot(std::size_t k);

    // --- rewarded formats
    void LoadVideoAD();
    void loadAdmobRewardedInterstitial();
    bool video_ready() const;
    bool rewarded_interstitial_ready() const;

    // --- banners
    void show_banner(BannerRow row);
    void hide_banners_at(ads_sdk::AdPosition position);
    BannerHandle showAdmobBanner(const BannerHandle& view, const ads_sdk::AdSize& size,
                                 ads_sdk::AdPosition position);
    std::string next_banner_id();
    void changeBannerBools(const BannerHandle& _view, bool state);
    void ListenToAdEvents(const BannerHandle& _view);
    void HideBannersForAppOpenAd();
    void ShowBannersForAppOpenAd();

    mutable bool missing_sdk_logged_ = false;
};
