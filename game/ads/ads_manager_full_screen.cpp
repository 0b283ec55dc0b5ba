// AdsManager, full-screen ads: the five-slot interstitial pool, the rewarded formats and
// the app-open ad.

#include <string>

#include "engine/log.h"
#include "game/ads/ads_manager.h"

namespace {
// Slot 0 loads after 0.5 s and slot 4 after 2.5 s, so the five requests do not go out together.
constexpr double kSlotLoadStep = 0.5;  // slot k loads (k + 1) x 0.5 s after a (re)load starts
// Used when neither rewarded format is ready: the video is requested at once and the rewarded
// interstitial this many seconds later.
constexpr double kRewardedInterstitialRetry = 1.0;
const ads_sdk::AdRequest kEmptyRequest{};
}  // namespace

// --- interstitial pool

void AdsManager::tryToLoadAllInterstitials() {
    for (std::size_t k = 0; k < kInterstitialSlots; ++k) {
        // The operation is looked up by name, so k = 2 schedules "loadAdMobInterstital2" at 1.5 s.
        // The spelling is part of the lookup and has to change together with the registered name.
        invoke("loadAdMobInterstital" + std::to_string(k),
               kSlotLoadStep * static_cast<double>(k + 1));
    }
}

// Empties the slot before looking for an id, so a slot without one stays empty: with three
// configured ids, slots 3 and 4 never load. Test mode ignores the configured list and fills every
// slot from the same test unit.
void AdsManager::load_slot(std::size_t k) {
    if (ads_blocked()) return;
    // Also a ready ad is discarded: every reload re-requests every slot.
    if (interstitials_[k]) {
        interstitials_[k]->destroy();
        interstitials_[k].reset();
    }
    if (ShowTestAds) {
        load_slot_with(k, std::string(ads_sdk::test_units::kInterstitial));
    } else if (admobInterstitialIds.size() > k) {
        load_slot_with(k, admobInterstitialIds[k]);
    }
}

void AdsManager::load_slot_with(std::size_t k, const std::string& adUnitId) {
    if (!consent_allows_ads()) return;  // also the custom loads: no request without consent
    ads_sdk::MobileAds* ads = sdk();
    if (!ads) return;
    // The answer comes later, possibly after the manager is gone, so the callback keeps a Ref and
    // checks it again. A failed answer leaves the slot as it is, and the next reload tries again.
    ads_sdk::InterstitialAd::load(
        *ads, adUnitId, kEmptyRequest,
        [self = engine::Ref<AdsManager>(this), k](const InterstitialHandle& ad,
                                                  const std::optional<ads_sdk::AdError>& error) {
            AdsManager* m = self.get();
            if (!m || !ad || error) return;
            // Outstanding requests are not tracked: the later answer replaces the earlier.
            m->interstitials_[k] = ad;
            m->register_slot_events(k, ad);
        });
}

// The handlers belong to this one ad, so they have to be registered again for each ad that is
// loaded. They capture the manager and the slot index, not the ad itself.
void AdsManager::register_slot_events(std::size_t k, const InterstitialHandle& ad) {
    const engine::Ref<AdsManager> self(this);
    ad->on_impression = [self] {
        if (AdsManager* m = self.get()) m->isAdAlreadyShowing = true;
    };
    ad->on_closed = [self, k] {
        AdsManager* m = self.get();
        if (!m) return;
        m->wentToBackground = false;
        // Refills only this slot, at once and without the stagger. It may release the ad that owns
        // this closure, so the line after it works through the local `m` and not through the
        // captured `self`.
        m->load_slot(k);
        m->isAdAlreadyShowing = false;
    };
}

// False means that nothing was shown or changed, so the caller can try the next slot. True means
// that the ad was shown and a staggered reload of the whole pool is already scheduled.
bool AdsManager::show_slot(std::size_t k) {
    const InterstitialHandle& ad = interstitials_[k];
    if (!ad || !ad->can_show_ad()) return false;
    ad->show();
    tryToLoadAllInterstitials();
    return true;
}

void AdsManager::showAdmobInterstitial() {
    if (ads_blocked()) return;
    // No rotation: the lowest ready slot always serves.
    for (std::size_t k = 0; k < kInterstitialSlots; ++k) {
        // Returning here skips the reload below, which show_slot has already scheduled. With slots
        // 0 and 1 empty and slot 2 ready, slot 2 is shown.
        if (show_slot(k)) return;
    }
    // Reached only when no slot was ready: this call shows nothing and prepares the pool for a
    // later one.
    tryToLoadAllInterstitials();
}

// --- rewarded video

bool AdsManager::video_ready() const {
    return videoAD && videoAD->can_show_ad();
}

// The load path shared by both rewarded formats. `slot` is the member that receives the ad and
// `reload` the method that requests its successor once it closes. Callers empty the slot first, so
// a refused or failed request leaves it null.
template <class Ad>
void AdsManager::load_rewarded_format(std::shared_ptr<Ad> AdsManager::*slot, const std::string& id,
                                      void (AdsManager::*reload)()) {
    if (!consent_allows_ads()) return;
    ads_sdk::MobileAds* ads = sdk();
    if (!ads) return;
    Ad::load(*ads, id, kEmptyRequest,
             [self = engine::Ref<AdsManager>(this), slot, reload](
                 const std::shared_ptr<Ad>& ad, const std::optional<ads_sdk::AdError>& error) {
                 AdsManager* m = self.get();
                 if (!m || !ad || error) return;
                 m->*slot = ad;
                 ad->on_impression = [self] {
                     if (AdsManager* mm = self.get()) mm->isAdAlreadyShowing = true;
                 };
                 ad->on_closed = [self, reload] {
                     AdsManager* mm = self.get();
                     if (!mm) return;
                     // The flags are cleared before the reload because the reload may release the
                     // ad that owns this closure; nothing captured is used after it.
                     mm->wentToBackground = false;
                     mm->isAdAlreadyShowing = false;
                     (mm->*reload)();
                 };
             });
}

// Drops the current ad before asking for another, so a ready video is lost too. Callers that want
// to keep one test video_ready() first.
void AdsManager::LoadVideoAD() {
    if (ads_blocked()) return;
    if (videoAD) {
        videoAD->destroy();
        videoAD.reset();
    }
    load_rewarded_format(
        &AdsManager::videoAD,
        ShowTestAds ? std::string(ads_sdk::test_units::kRewarded) : admobRewardedVideoID,
        &AdsManager::LoadVideoAD);
}

void AdsManager::ShowAdmobRewardedVideoAd() {
    if (ads_blocked()) return;
    if (!video_ready()) {
        // Nothing is shown when the video arrives; the player has to ask again.
        LoadVideoAD();
        return;
    }
    // The reward callback does nothing here. The next video is requested by the on_closed handler
    // set at load time.
    videoAD->show([](const ads_sdk::Reward&) {});
}

// Not a pure query: a held video that can no longer be shown is replaced. That empties the slot,
// so further polls return false at the first line and do not send a request each time.
bool AdsManager::CheckIfAdmobRewardedVideoIsReady() {
    if (ads_blocked() || !videoAD) return false;
    if (videoAD->can_show_ad()) return true;
    LoadVideoAD();
    return false;
}

// --- rewarded interstitial

bool AdsManager::rewarded_interstitial_ready() const {
    return rewardedInterstitialAD && rewardedInterstitialAD->can_show_ad();
}

void AdsManager::loadAdmobRewardedInterstitial() {
    if (ads_blocked()) return;
    if (rewardedInterstitialAD) {
        rewardedInterstitialAD->destroy();
        rewardedInterstitialAD.reset();
    }
    load_rewarded_format(&AdsManager::rewardedInterstitialAD,
                         ShowTestAds ? std::string(ads_sdk::test_units::kRewardedInterstitial)
                                     : admobRewardedInterstitialID,
                         &AdsManager::loadAdmobRewardedInterstitial);
}

void AdsManager::ShowAdmobRewardedInterstitial() {
    if (ads_blocked()) return;
    if (!rewarded_interstitial_ready()) {
        loadAdmobRewardedInterstitial();
        return;
    }
    rewardedInterstitialAD->show([](const ads_sdk::Reward&) {});
}

bool AdsManager::checkIfAdmobRewardedInterstitialIsLoaded() {
    // Unlike the video's check, this one never starts a load.
    return !ads_blocked() && rewarded_interstitial_ready();
}

// --- either rewarded format

bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
    if (ads_blocked()) return false;
    // Uses video_ready() and not CheckIfAdmobRewardedVideoIsReady(), so asking has no side effect
    // on the video.
    return video_ready() || checkIfAdmobRewardedInterstitialIsLoaded();
}

// The video has priority and the rewarded interstitial stands in for it. When neither is ready,
// both are requested and nothing is shown by this call.
void AdsManager::ShowAdmobRewardVideoRewardInter() {
    if (ads_blocked()) return;
    if (video_ready()) {
        ShowAdmobRewardedVideoAd();
    } else if (rewarded_interstitial_ready()) {
        ShowAdmobRewardedInterstitial();
        // This branch means that the video was not ready, so it is requested now for the next
        // time.
        LoadVideoAD();
    } else {
        LoadVideoAD();
        invoke("loadAdmobRewardedInterstitial", kRewardedInterstitialRetry);
    }
}

// --- app-open ad

void AdsManager::LoadAppOpenAd() {
    // The old ad goes first, so after a failed request there is no app-open ad until another load
    // succeeds.
    if (ads_blocked()) return;
    if (thisAppOpenAd) {
        thisAppOpenAd->destroy();
        thisAppOpenAd.reset();
    }
    ads_sdk::MobileAds* ads = sdk();
    if (!ads) return;
    const std::string id =
        ShowTestAds ? std::string(ads_sdk::test_units::kAppOpenAlternate) : appOpenAdID;
    ads_sdk::AppOpenAd::load(
        *ads, id, kEmptyRequest,
        [self = engine::Ref<AdsManager>(this)](const std::shared_ptr<ads_sdk::AppOpenAd>& ad,
                                               const std::optional<ads_sdk::AdError>& error) {
            AdsManager* m = self.get();
            if (!m) return;
            if (!ad || error) {
                engine::log_line("AdsManager: app open ad failed to load: " +
                                 (error ? error->describe() : std::string("no ad")));
                return;
            }
            m->thisAppOpenAd = ad;
            ad->on_impression = [self] {
                if (AdsManager* mm = self.get()) mm->isShowingAppOpenAd = true;
            };
            ad->on_closed = [self] {
                AdsManager* mm = self.get();
                if (!mm) return;
                mm->wentToBackground = false;
                mm->thisAppOpenAd.reset();  // closed ads are not destroyed
                mm->isShowingAppOpenAd = false;
                // The slot is already empty here, so LoadAppOpenAd finds nothing to destroy and
                // goes straight to the request.
                mm->LoadAppOpenAd();
                mm->ShowBannersForAppOpenAd();
            };
            // Brings back the banners that ShowAdmobAppOpenAd hides. It does not reload; the next
            // ShowAdmobAppOpenAd finds the slot empty and does.
            ad->on_failed_to_show = [self](const ads_sdk::AdError&) {
                AdsManager* mm = self.get();
                if (!mm) return;
                mm->thisAppOpenAd.reset();
                mm->isShowingAppOpenAd = false;
                mm->ShowBannersForAppOpenAd();
            };
        });
}

void AdsManager::ShowAdmobAppOpenAd() {
    if (ads_blocked()) return;
    // A new ad arrives later; this call shows only one that is ready now.
    if (!thisAppOpenAd || !thisAppOpenAd->can_show_ad()) LoadAppOpenAd();
    // Readiness is tested again because the load above may just have emptied the slot. The flag,
    // set on impression and cleared on close, prevents a second show over a running one.
    if (thisAppOpenAd && thisAppOpenAd->can_show_ad() && !isShowingAppOpenAd) {
        thisAppOpenAd->show();
        HideBannersForAppOpenAd();
    }
}
