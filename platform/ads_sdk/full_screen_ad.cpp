/*
 * Carries full-screen ad calls to the SDK core and turns the core's load answers into ad objects.
 * Each static load passes its own class to one shared template, which asks for an answer and,
 * after that answer's latency, gives the callback either an error or a new ad. Ads hold the core
 * weakly, so one that outlives it can't be shown and grants an empty reward.
 */
#include "ads_sdk/full_screen_ad.h"

#include "ads_sdk/mobile_ads.h"
#include "ads_sdk/sdk_core.h"

namespace ads_sdk {

FullScreenAd::FullScreenAd(std::weak_ptr<detail::SdkCore> core, AdFormat format,
                           std::string ad_unit_id, double loaded_at)
    : core_(std::move(core)),
      format_(format),
      ad_unit_id_(std::move(ad_unit_id)),
      loaded_at_(loaded_at) {}

bool FullScreenAd::can_show_ad() const {
    const auto core = core_.lock();
    return core && !destroyed_ && state_ == State::Ready && !core->expired(*this) &&
           !core->capped(*this);
}

// Doesn't test can_show_ad() itself, so an ad that isn't ready still reaches the core.
// shared_from_this() works because load_full_screen() creates ads with make_shared.
void FullScreenAd::show_ad(RewardCallback on_reward) {
    if (const auto core = core_.lock())
        core->show_full_screen(shared_from_this(), std::move(on_reward));
}

Reward FullScreenAd::granted_reward() const {
    const auto core = core_.lock();
    return core ? core->config().reward_for(ad_unit_id_) : Reward{};
}

namespace detail {

template <class Ad>
void SdkCore::load_full_screen(std::string_view unit_id, LoadCallback<Ad> on_loaded) {
    // A class with no branch here leaves the lambda without a result, so the template fails to
    // compile for it.
    constexpr AdFormat kFormat = [] {
        if constexpr (std::is_same_v<Ad, InterstitialAd>) return AdFormat::Interstitial;
        if constexpr (std::is_same_v<Ad, RewardedAd>) return AdFormat::Rewarded;
        if constexpr (std::is_same_v<Ad, RewardedInterstitialAd>) {
            return AdFormat::RewardedInterstitial;
        }
        if constexpr (std::is_same_v<Ad, AppOpenAd>) return AdFormat::AppOpen;
    }();
    const LoadAnswer answer = request_load(kFormat, unit_id);
    // Copies the unit id, since the caller's view may be gone when the lambda runs.
    after(answer.latency,
          [this, unit = std::string(unit_id), error = answer.error, cb = std::move(on_loaded)] {
              if (!cb) return;
              if (error) {
                  cb(nullptr, error);
                  return;
              }
              // Reads now_ at delivery, so the ad's age doesn't include the load's latency.
              cb(std::make_shared<Ad>(CreateKey{}, weak_from_this(), unit, now_), std::nullopt);
          });
}

}  // namespace detail

void InterstitialAd::load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest&,
                          LoadCallback<InterstitialAd> on_loaded) {
    core_of(sdk)->load_full_screen<InterstitialAd>(ad_unit_id, std::move(on_loaded));
}

void RewardedAd::load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest&,
                      LoadCallback<RewardedAd> on_loaded) {
    core_of(sdk)->load_full_screen<RewardedAd>(ad_unit_id, std::move(on_loaded));
}

void RewardedInterstitialAd::load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest&,
                                  LoadCallback<RewardedInterstitialAd> on_loaded) {
    core_of(sdk)->load_full_screen<RewardedInterstitialAd>(ad_unit_id, std::move(on_loaded));
}

void AppOpenAd::load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest&,
                     LoadCallback<AppOpenAd> on_loaded) {
    core_of(sdk)->load_full_screen<AppOpenAd>(ad_unit_id, std::move(on_loaded));
}

}  // namespace ads_sdk
