#pragma once
// How the simulated ad network behaves: which ad units fill and how often, how
// long requests take, which errors to inject, whether consent is asked for, and
// how long a full-screen ad stays up in a run without a player.
//
// As a data file (every member optional; an unknown member is an error, so a
// typo cannot silently leave the default in place):
//
//     {
//       "seed": 7,
//       "offline": false,
//       "latency": {"min": 0.2, "max": 0.8},        // or one number
//       "init_latency": 0.1,
//       "units": {"ca-app-pub-1111/2222": {"fill": 0.5, "format": "interstitial",
//                                          "latency": 0.3, "frequency_cap": 120},
//                 "ca-app-pub-1111/3333": {"reward": {"type": "gems", "amount": 5}}},
//       "frequency_cap": 60,
//       "errors": [{"operation": "load", "unit": "ca-app-pub-1111/2222",
//                   "code": 2, "message": "timeout", "times": 1}],
//       "consent": {"required": true, "answer": "consent", "answer_after": 1.0,
//                   "latency": 0.3},
//       "full_screen": {"auto_close_after": 3.0, "reward_after": 2.0,
//                       "reward": {"type": "points", "amount": 1}},
//       "ad_expiry": 3600, "app_open_expiry": 14400
//     }
//
// All times are seconds of the SDK's own clock, which is unscaled time: a
// network does not slow down when the game freezes its time.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads_sdk/ad_types.h"

namespace ads_sdk {

struct UnitConfig {
    double fill = 1.0;                    // probability that a load of this unit fills, 0..1
    std::optional<AdFormat> format;       // loads of another format fail as invalid requests
    std::optional<double> latency;        // replaces the network latency for this unit
    std::optional<Reward> reward;         // replaces the network's reward for this unit
    std::optional<double> frequency_cap;  // replaces the network's cap for this unit
};

enum class InjectedOperation { Load, Show, ConsentUpdate, ConsentForm };

// An error the network returns instead of its normal answer. Rules are tried in
// order; the first one that matches and has uses left answers and uses one up.
struct InjectedError {
    InjectedOperation operation = InjectedOperation::Load;
    std::string unit;                // empty: any unit (ignored for consent)
    std::optional<AdFormat> format;  // empty: any format (ignored for consent)
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message = "injected error";
    int times = -1;  // uses left; negative: every time
};

enum class ConsentAnswer { Consent, Refuse };

struct ConsentConfig {
    bool required = false;  // the user's region asks for consent
    ConsentAnswer answer = ConsentAnswer::Consent;
    // The simulated user answers the form this long after it appears; negative:
    // the form waits for MobileAds::answer_consent_form (a player in a window).
    double answer_after = 1.0;
    double latency = 0.3;  // of a consent information update
};

struct FullScreenConfig {
    // A shown ad closes by itself after this long; 0 or less: only close_full_screen().
    double auto_close_after = 3.0;
    // A rewarded ad that stayed up this long grants its reward when it closes.
    double reward_after = 2.0;
    // What a rewarded ad grants unless its unit says otherwise.
    Reward reward{};
};

struct NetworkConfig {
    std::uint64_t seed = 1;
    bool offline = false;
    double latency_min = 0.3;
    double latency_max = 1.0;
    double init_latency = 0.1;
    // Frequency capping, as networks offer their publishers: after an ad unit's
    // full-screen ad came up, that unit has no ad ready (can_show_ad() is false)
    // for this many seconds; 0: no cap. Rewarded ads are never capped, the player
    // asks for them. A minute keeps one interruption between the menu's Play and
    // the road, and none for a pause and its resume, while a level's end (a few
    // minutes of driving later) still shows its ad.
    double frequency_cap = 60.0;
    std::map<std::string, UnitConfig, std::less<>> units;
    std::vector<InjectedError> errors;
    ConsentConfig consent;
    FullScreenConfig full_screen;
    double ad_expiry = 3600.0;
    double app_open_expiry = 14400.0;

    // The cap that holds for `unit_id`'s full-screen ads of `format`, in seconds.
    double cap_for(std::string_view unit_id, AdFormat format) const;

    // What a rewarded ad of this unit grants.
    const Reward& reward_for(std::string_view unit_id) const;

    // `error` says which member is wrong and why when the result is empty.
    static std::optional<NetworkConfig> parse(std::string_view json_text, std::string& error);
    static std::optional<NetworkConfig> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace ads_sdk
