#pragma once
// Full-screen ads: interstitial, rewarded, rewarded interstitial and app-open.
//
// Each format loads with a result callback that receives either an ad or an
// error. A loaded ad can be shown once, before it expires; can_show_ad() says
// whether show() would put it on screen. show() answers through events: opened
// and impression when it is up (the app is paused by then), closed when the
// player closed it (the app has resumed by then), or failed-to-show. A rewarded
// format calls its reward callback before the closed event when the ad stayed up
// long enough (NetworkConfig::full_screen.reward_after).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ads_sdk/ad_types.h"

namespace ads_sdk {

class MobileAds;
namespace detail {
class SdkCore;
// Only the SDK creates ads.
class CreateKey {
    CreateKey() = default;
    friend class SdkCore;
};
}  // namespace detail

using RewardCallback = std::function<void(const Reward& reward)>;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    // Not yet shown, not expired, not destroyed, and its unit not inside its
    // frequency cap (NetworkConfig::frequency_cap).
    bool can_show_ad() const;
    void destroy() { destroyed_ = true; }
    bool is_destroyed() const { return destroyed_; }

    std::function<void()> on_opened;
    std::function<void()> on_impression;
    std::function<void()> on_clicked;
    std::function<void()> on_closed;
    std::function<void(const AdError&)> on_failed_to_show;

protected:
    FullScreenAd(std::weak_ptr<detail::SdkCore> core, AdFormat format, std::string ad_unit_id,
                 double loaded_at);
    void show_ad(RewardCallback on_reward);
    // What the network's configuration grants for this ad's unit (nothing once
    // the SDK is gone).
    Reward granted_reward() const;

private:
    friend class detail::SdkCore;
    enum class State { Ready, Presenting, Showing, Done };

    std::weak_ptr<detail::SdkCore> core_;
    AdFormat format_;
    std::string ad_unit_id_;
    double loaded_at_;
    State state_ = State::Ready;
    bool destroyed_ = false;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class InterstitialAd final : public FullScreenAd {
public:
    static void load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest& request,
                     LoadCallback<InterstitialAd> on_loaded);
    void show() { show_ad(nullptr); }

    InterstitialAd(detail::CreateKey, std::weak_ptr<detail::SdkCore> core, std::string ad_unit_id,
                   double loaded_at)
        : FullScreenAd(std::move(core), AdFormat::Interstitial, std::move(ad_unit_id), loaded_at) {}
};

class RewardedAd final : public FullScreenAd {
public:
    static void load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest& request,
                     LoadCallback<RewardedAd> on_loaded);
    void show(RewardCallback on_reward) { show_ad(std::move(on_reward)); }
    Reward reward() const { return granted_reward(); }

    RewardedAd(detail::CreateKey, std::weak_ptr<detail::SdkCore> core, std::string ad_unit_id,
               double loaded_at)
        : FullScreenAd(std::move(core), AdFormat::Rewarded, std::move(ad_unit_id), loaded_at) {}
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    static void load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest& request,
                     LoadCallback<RewardedInterstitialAd> on_loaded);
    void show(RewardCallback on_reward) { show_ad(std::move(on_reward)); }
    Reward reward() const { return granted_reward(); }

    RewardedInterstitialAd(detail::CreateKey, std::weak_ptr<detail::SdkCore> core,
                           std::string ad_unit_id, double loaded_at)
        : FullScreenAd(std::move(core), AdFormat::RewardedInterstitial, std::move(ad_unit_id),
                       loaded_at) {}
};

class AppOpenAd final : public FullScreenAd {
public:
    static void load(MobileAds& sdk, std::string_view ad_unit_id, const AdRequest& request,
                     LoadCallback<AppOpenAd> on_loaded);
    void show() { show_ad(nullptr); }

    AppOpenAd(detail::CreateKey, std::weak_ptr<detail::SdkCore> core, std::string ad_unit_id,
              double loaded_at)
        : FullScreenAd(std::move(core), AdFormat::AppOpen, std::move(ad_unit_id), loaded_at) {}
};

}  // namespace ads_sdk
