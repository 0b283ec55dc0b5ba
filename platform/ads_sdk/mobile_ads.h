#pragma once
// The ads SDK stand-in: one MobileAds per World, behind it a simulated ad
// network (network_config.h).
//
// Rules the game relies on:
// - Every callback and event (initialisation, load results, banner loaded /
//   failed, full-screen opened / impression / closed / failed to show, consent)
//   arrives on the main loop, in a frame's timer phase, never inside the call
//   that caused it: a request made now is answered at the earliest in the next
//   frame.
// - The network's latency runs on the SDK's own clock, unscaled time measured by
//   a platform tick, so requests complete while game time is frozen or the app
//   is paused; their callbacks wait for the next frame that runs.
// - Showing a full-screen ad pauses the app (World::set_app_paused(true)); the
//   ad stays up until close_full_screen() (a window's close button) or, when the
//   config says so, until it has been up `auto_close_after` seconds of unscaled
//   time. Closing resumes the app before the closed event is delivered, so the
//   game sees "resumed" first, as on a phone. While an ad is up the SDK owns the
//   pause: a front end must not resume the app until the ad has closed.
// - A destroyed ad or banner view raises no further events.
// - An exception thrown by a game's callback is logged and ends that callback only.
// - The consent status is kept in the preferences store under the key
//   "ads_sdk.consent_status" (an int, ConsentStatus), the SDK's own key: no
//   game key contains a dot.
//
// Lifetime: a MobileAds must be destroyed before its World.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_sdk/ad_types.h"
#include "ads_sdk/consent.h"
#include "ads_sdk/network_config.h"

namespace engine {
class World;
}

namespace ads_sdk {

namespace detail {
class SdkCore;
}

struct InitializationStatus {
    bool network_reachable = true;
};

// What a renderer draws: the banners on screen and the full-screen ad on top.
struct BannerInfo {
    std::string ad_unit_id;
    AdPosition position = AdPosition::Top;
    std::string size_name;
    int width_dp = 0;
    int height_dp = 0;
};

struct FullScreenInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string ad_unit_id;
    double seconds_shown = 0;
    std::optional<double> seconds_left;  // empty: stays up until close_full_screen()
};

// Diagnostics: what the game asked the network for and what it saw.
struct RequestRecord {
    AdFormat format = AdFormat::Banner;
    std::string ad_unit_id;
    double sdk_time = 0;   // unscaled seconds
    double game_time = 0;  // the engine's event time: a scheduled call's own deadline
};

// What left the device for the network, counted as the game sent it (also
// while the network is offline): a test can show that nothing went out.
struct NetworkTraffic {
    int ad_requests = 0;  // loads of every format, banners included
    std::map<AdFormat, int> ad_requests_by_format;
    int initializations = 0;
    int consent_updates = 0;
    int consent_forms = 0;  // forms loaded to be shown
    // Everything that reaches the ad servers: the ad requests and initialisations.
    int to_ad_servers() const { return ad_requests + initializations; }
};

struct ImpressionRecord {
    AdFormat format = AdFormat::Interstitial;
    std::string ad_unit_id;
    double sdk_time = 0;
};

class MobileAds {
public:
    explicit MobileAds(engine::World& world, NetworkConfig config = {});
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    // The SDK of `world`, or null when none was created for it.
    static MobileAds* of(const engine::World& world);

    // Completes after the config's init latency; every call gets its own completion.
    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    bool initialized() const;
    int initialize_calls() const;

    ConsentInformation& consent_information() { return consent_; }

    // A network that goes away (or comes back) during a run; requests already
    // under way keep the answer they were given.
    void set_offline(bool offline);
    bool offline() const;

    ScreenSize screen() const;
    void set_screen(ScreenSize screen);

    // For the renderer.
    std::vector<BannerInfo> visible_banners() const;
    std::optional<FullScreenInfo> full_screen_ad() const;
    // The player closed the full-screen ad; false when none is up.
    bool close_full_screen();
    bool consent_form_showing() const;
    // The player answered the consent form; false when none is up.
    bool answer_consent_form(ConsentAnswer answer);

    const std::vector<RequestRecord>& requests() const;
    const NetworkTraffic& traffic() const;
    const std::vector<ImpressionRecord>& impressions() const;
    const NetworkConfig& config() const;
    // The SDK's clock: unscaled seconds since it was created.
    double now() const;

private:
    friend std::shared_ptr<detail::SdkCore> core_of(MobileAds& sdk);
    std::shared_ptr<detail::SdkCore> core_;
    ConsentInformation consent_;
    int tick_id_ = 0;
};

// For the SDK's own ad classes.
std::shared_ptr<detail::SdkCore> core_of(MobileAds& sdk);

}  // namespace ads_sdk
