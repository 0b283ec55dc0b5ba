#pragma once
// The consent flow, and the only caller of AdsManager::InitializeAdmob. It runs
// once per start of its scene; a flow that fails, is refused, or finds no ad
// manager leaves the ads uninitialised for this run of the app.
//
// The flow's later steps are SDK callbacks that need only the SDK and the ad
// manager, so they finish even when this component's scene has gone by then.

#include <memory>
#include <optional>

#include "ads_sdk/consent.h"
#include "ads_sdk/mobile_ads.h"
#include "engine/behaviour.h"

class UmpManager : public engine::Behaviour {
public:
    std::shared_ptr<ads_sdk::ConsentForm> _consentForm;  // no operation uses it

    void on_start() override;
    const engine::InvokeTable& invocables() const override;

    void FuncStart();
    static void OnConsentInfoUpdated(ads_sdk::MobileAds& sdk,
                                     const std::optional<ads_sdk::FormError>& error);
};
