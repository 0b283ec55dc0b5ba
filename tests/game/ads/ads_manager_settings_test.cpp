// The ad manager's scene data as the scene builder reads it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ads/ads_manager_settings.h"

// Feeds JSON text to AdsManagerSettings::from_json and checks both outcomes. A good object yields
// a result that tests true and carries its values under the same names as the keys. A bad one
// yields a result that tests false and leaves the reason in the error string passed in.
TEST(AdsManagerSettings, ReadsEverySetting) {
    std::string error;
    const auto s = AdsManagerSettings::from_json(nlohmann::json::parse(R"({
        "showAppOpenAd": true, "StopShowingAdsOnLowEndDevices": true, "ShowTestAds": true,
        "admobBannerIds": ["b0", ""], "admobInterstitialIds": ["i0"],
        "admobRewardedInterstitialID": "ri", "admobRewardedVideoID": "rv", "appOpenAdID": "ao"})"),
                                                 error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->showAppOpenAd);
    EXPECT_TRUE(s->StopShowingAdsOnLowEndDevices);
    EXPECT_TRUE(s->ShowTestAds);
    EXPECT_EQ(s->admobBannerIds, (std::vector<std::string>{"b0", ""}));
    EXPECT_EQ(s->admobInterstitialIds, std::vector<std::string>{"i0"});
    EXPECT_EQ(s->admobRewardedInterstitialID, "ri");
    EXPECT_EQ(s->admobRewardedVideoID, "rv");
    EXPECT_EQ(s->appOpenAdID, "ao");
}

TEST(AdsManagerSettings, RejectsWhatWouldSilentlyFallBackToTestIds) {
    // Each row breaks a different rule. The first key differs from appOpenAdID only in the case of
    // its last letter, and in the third row the index 1 in the message points at the number 3.
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"appOpenAdId": "x"})", "'appOpenAdId' is not a setting"},
        {R"({"admobBannerIds": "b0"})", "admobBannerIds must be a list"},
        {R"({"admobInterstitialIds": ["i0", 3]})", "admobInterstitialIds[1] must be a text"},
        {R"({"ShowTestAds": 1})", "ShowTestAds must be true or false"},
        {R"([])", "must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AdsManagerSettings::from_json(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}
