#pragma once
// User consent: the consent information of this device and the consent form.
//
// The flow an app runs: update() the consent information; when it reports no
// error, load_and_show_consent_form_if_required(); when that reports no error,
// ask can_request_ads(). The simulated network decides whether the user's
// region requires consent and what the simulated user answers
// (NetworkConfig::consent). The answer is kept between runs (mobile_ads.h says
// where), so a user who answered once is not asked again.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ads_sdk/ad_types.h"

namespace ads_sdk {

class MobileAds;
namespace detail {
class SdkCore;
}

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3, Refused = 4 };

struct ConsentRequestParameters {
    // Kept for the request's shape; the simulated network asks every user alike.
    bool tag_for_under_age_of_consent = false;
};

// Consent errors have the same shape as ad errors.
using FormError = AdError;
using ConsentCallback = std::function<void(std::optional<FormError> error)>;

class ConsentInformation {
public:
    explicit ConsentInformation(std::weak_ptr<detail::SdkCore> core) : core_(std::move(core)) {}

    void update(const ConsentRequestParameters& parameters, ConsentCallback on_updated);
    // Unknown until an update succeeded in some run of the app.
    ConsentStatus consent_status() const;
    // True when consent was given or is not required.
    bool can_request_ads() const;
    // Forgets the answer, as a debug menu would; the next update asks again.
    void reset();

private:
    std::weak_ptr<detail::SdkCore> core_;
};

// The consent form. The game only ever uses the one-call flow below; the type
// exists so that a field can hold a form.
class ConsentForm {
public:
    // Shows the form when the status is Required and completes when the user has
    // answered; completes at once (on the main loop) when no form is needed.
    // An error when the consent information was never updated.
    static void load_and_show_consent_form_if_required(MobileAds& sdk,
                                                       ConsentCallback on_dismissed);
};

}  // namespace ads_sdk
