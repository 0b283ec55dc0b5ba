/*
 * Brings the consent state up to date, shows a form if one is required, and starts the ads once
 * requests are allowed. FuncStart runs by name shortly after the start; its update callback leads
 * to OnConsentInfoUpdated, and the form's callback ends in on_form_dismissed. An error at any step
 * ends the chain there.
 */
#include "game/ads/ump_manager.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"

namespace {
constexpr double kStartDelay = 0.25;

void on_form_dismissed(ads_sdk::MobileAds& sdk, const std::optional<ads_sdk::FormError>& error) {
    if (error) {
        engine::log_error("UmpManager: consent form error: " + error->describe());
        return;
    }
    // A form that closed without error is not yet a yes, so the SDK is asked whether ads may be
    // requested.
    if (sdk.consent_information().can_request_ads() && AdsManager::instance) {
        AdsManager::instance->InitializeAdmob();
    }
}
}  // namespace

const engine::InvokeTable& UmpManager::invocables() const {
    // The key has to match the string that on_start passes to invoke.
    static const auto table = engine::InvokeTable::of<UmpManager>({
        {"FuncStart", &UmpManager::FuncStart},
    });
    return table;
}

void UmpManager::on_start() {
    invoke("FuncStart", kStartDelay);
}

void UmpManager::FuncStart() {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world());
    if (!sdk) {
        engine::log_error(
            "UmpManager: no ads SDK for this world, so consent is not asked and ads stay off; "
            "create an ads_sdk::MobileAds for the world before the first scene loads");
        return;
    }
    ads_sdk::ConsentRequestParameters parameters;
    parameters.tag_for_under_age_of_consent = false;
    // The SDK drops its callbacks when it is gone, so `sdk` is alive whenever they run.
    sdk->consent_information().update(parameters,
                                      [sdk](const std::optional<ads_sdk::FormError>& error) {
                                          OnConsentInfoUpdated(*sdk, error);
                                      });
}

void UmpManager::OnConsentInfoUpdated(ads_sdk::MobileAds& sdk,
                                      const std::optional<ads_sdk::FormError>& error) {
    // Without updated information no form is loaded, so InitializeAdmob is not reached.
    if (error) {
        engine::log_line("UmpManager: consent information update failed: " + error->describe());
        return;
    }
    ads_sdk::ConsentForm::load_and_show_consent_form_if_required(
        sdk, [&sdk](const std::optional<ads_sdk::FormError>& form_error) {
            on_form_dismissed(sdk, form_error);
        });
}
