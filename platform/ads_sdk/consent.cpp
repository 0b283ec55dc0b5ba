/*
 * Forwards the consent calls to the shared SdkCore, which holds the status. ConsentInformation has
 * only a weak pointer to it, so once the core is gone its status reads as Unknown.
 */
#include "ads_sdk/consent.h"

#include "ads_sdk/mobile_ads.h"
#include "ads_sdk/sdk_core.h"

namespace ads_sdk {

void ConsentInformation::update(const ConsentRequestParameters&, ConsentCallback on_updated) {
    // With the core gone, on_updated is dropped without being called.
    if (const auto core = core_.lock()) core->update_consent(std::move(on_updated));
}

ConsentStatus ConsentInformation::consent_status() const {
    const auto core = core_.lock();
    return core ? core->consent_status() : ConsentStatus::Unknown;
}

bool ConsentInformation::can_request_ads() const {
    // Required, Refused and Unknown all give false, so ad requests stay blocked until an update
    // has settled the matter.
    const ConsentStatus s = consent_status();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

void ConsentInformation::reset() {
    if (const auto core = core_.lock()) core->set_consent_status(ConsentStatus::Unknown);
}

void ConsentForm::load_and_show_consent_form_if_required(MobileAds& sdk,
                                                         ConsentCallback on_dismissed) {
    core_of(sdk)->show_consent_form_if_required(std::move(on_dismissed));
}

}  // namespace ads_sdk
