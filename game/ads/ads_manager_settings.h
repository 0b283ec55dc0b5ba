#pragma once
// The ad manager's scene data: identifiers and switches that the scene builder
// fills, for example from the scene's JSON:
//
//     {"showAppOpenAd": true, "StopShowingAdsOnLowEndDevices": true,
//      "ShowTestAds": false,
//      "admobBannerIds": ["ca-app-pub-…/…", ""],
//      "admobInterstitialIds": ["…", "…", "…", "…", "…"],
//      "admobRewardedInterstitialID": "", "admobRewardedVideoID": "", "appOpenAdID": ""}
//
// Every member is optional; an unknown member is an error, so a misspelt id
// never silently falls back to a test id.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct AdsManagerSettings {
    bool showAppOpenAd = false;
    bool StopShowingAdsOnLowEndDevices = false;
    std::vector<std::string> admobBannerIds;
    std::vector<std::string> admobInterstitialIds;
    std::string admobRewardedInterstitialID;
    std::string admobRewardedVideoID;
    std::string appOpenAdID;
    bool ShowTestAds = false;

    // `error` names the member that is wrong when the result is empty.
    static std::optional<AdsManagerSettings> from_json(const nlohmann::json& j, std::string& error);
};
