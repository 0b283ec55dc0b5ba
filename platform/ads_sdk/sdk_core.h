#pragma once
// The SDK's private side: its clock, the simulated network's decisions, the
// full-screen ad on screen, the banners, the consent state. Shared by the
// public classes of this folder; the game never includes it.
//
// Delivery invariant: everything reaches the game through deliver() (the
// World's next timer phase) or after() (the first tick at which the delay has
// passed on the SDK clock, then deliver()); nothing calls game code directly
// from inside a call the game made.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ads_sdk/banner_view.h"
#include "ads_sdk/full_screen_ad.h"
#include "ads_sdk/mobile_ads.h"

namespace ads_sdk::detail {

class SdkCore : public std::enable_shared_from_this<SdkCore> {
public:
    SdkCore(engine::World& world, NetworkConfig config);

    engine::World& world() const { return *world_; }
    NetworkConfig& config() { return config_; }
    const NetworkConfig& config() const { return config_; }
    double now() const { return now_; }
    void tick(double dt);

    void deliver(std::function<void()> fn);
    void after(double delay, std::function<void()> fn);

    // --- initialisation
    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    bool initialized() const { return initialized_; }
    int initialize_calls() const { return initialize_calls_; }

    // --- the network
    struct LoadAnswer {
        std::optional<AdError> error;  // empty: the request fills
        double latency = 0;
    };
    // Records the request and decides its answer now; the answer is delivered later.
    LoadAnswer request_load(AdFormat format, std::string_view unit_id);
    std::optional<AdError> injected(InjectedOperation operation, std::string_view unit_id,
                                    std::optional<AdFormat> format);

    template <class Ad>
    void load_full_screen(std::string_view unit_id, LoadCallback<Ad> on_loaded);

    // --- full-screen ads
    void show_full_screen(const std::shared_ptr<FullScreenAd>& ad, RewardCallback on_reward);
    bool close_full_screen();
    std::optional<FullScreenInfo> full_screen_info() const;
    bool expired(const FullScreenAd& ad) const;
    // Inside its unit's frequency cap: the unit's last ad came up too recently.
    bool capped(const FullScreenAd& ad) const;

    // --- banners
    void add_banner(const std::shared_ptr<BannerView>& view) { banners_.push_back(view); }
    std::vector<BannerInfo> visible_banners() const;
    ScreenSize screen;

    // --- consent
    ConsentStatus consent_status();
    void set_consent_status(ConsentStatus status);
    void update_consent(ConsentCallback on_updated);
    void show_consent_form_if_required(ConsentCallback on_dismissed);
    bool consent_form_showing() const { return form_showing_; }
    bool answer_consent_form(ConsentAnswer answer);

    std::vector<RequestRecord> requests;
    NetworkTraffic traffic;
    std::vector<ImpressionRecord> impressions;

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    double uniform();
    double latency_for(std::string_view unit_id);
    std::optional<AdError> load_error(AdFormat format, std::string_view unit_id);
    void present(const std::shared_ptr<FullScreenAd>& ad);
    std::optional<AdError> show_error(const FullScreenAd& ad) const;

    engine::World* world_;
    NetworkConfig config_;
    std::mt19937_64 rng_;
    double now_ = 0;
    std::vector<Pending> pending_;
    std::uint64_t next_order_ = 0;

    bool initialized_ = false;
    int initialize_calls_ = 0;

    std::shared_ptr<FullScreenAd> presenting_;
    std::shared_ptr<FullScreenAd> showing_;
    RewardCallback reward_;
    double shown_at_ = 0;
    std::map<std::string, double, std::less<>> last_shown_;  // by ad unit, on the SDK clock

    std::vector<std::weak_ptr<BannerView>> banners_;

    std::optional<ConsentStatus> consent_;  // read from the prefs store on first use
    bool form_showing_ = false;
    std::uint64_t form_token_ = 0;
    ConsentCallback form_done_;
};

// Calls a copy of `handler`: the handler may replace or destroy what holds it.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
    if (!handler) return;
    const F copy = handler;
    copy(std::forward<Args>(args)...);
}

}  // namespace ads_sdk::detail
