/*
 * Turns the scene's JSON object into an AdsManagerSettings value, or into an error text that names
 * the offending member. Unknown keys are rejected first; then one small reader per value type
 * checks and copies each known member. The readers share one convention: an absent key succeeds
 * and leaves the default in place, while a wrong type fills `error` and returns false. The result
 * is built in a local object, so a failure hands back no half-filled settings.
 */
#include "game/ads/ads_manager_settings.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace {

bool read_bool(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        error = std::string("ad manager settings: ") + key + " must be true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

bool read_text(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = std::string("ad manager settings: ") + key + " must be a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// An absent list keeps its default, while a present but empty one clears it. Empty strings inside
// the list are accepted and keep their place.
bool read_list(const nlohmann::json& j, const char* key, std::vector<std::string>& out,
               std::string& error) {
    if (!j.contains(key)) return true;
    const auto& list = j[key];
    if (!list.is_array()) {
        error = std::string("ad manager settings: ") + key + " must be a list of texts";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            // The index is part of the message: a number as the second banner id is reported as
            // admobBannerIds[1].
            error = std::string("ad manager settings: ") + key + "[" + std::to_string(i) +
                    "] must be a text";
            return false;
        }
        out.push_back(list[i].get<std::string>());
    }
    return true;
}

}  // namespace

std::optional<AdsManagerSettings> AdsManagerSettings::from_json(const nlohmann::json& j,
                                                                std::string& error) {
    if (!j.is_object()) {
        error = "ad manager settings: must be an object";
        return std::nullopt;
    }
    // The set holds views of string literals, which live as long as the program. A new setting
    // needs an entry here and a reader call below; without the entry its key is rejected as
    // unknown.
    static const std::set<std::string_view> kMembers = {"showAppOpenAd",
                                                        "StopShowingAdsOnLowEndDevices",
                                                        "admobBannerIds",
                                                        "admobInterstitialIds",
                                                        "admobRewardedInterstitialID",
                                                        "admobRewardedVideoID",
                                                        "appOpenAdID",
                                                        "ShowTestAds"};
    for (const auto& [key, value] : j.items()) {
        if (!kMembers.count(key)) {
            error = "ad manager settings: '" + key + "' is not a setting of the ad manager";
            return std::nullopt;
        }
    }
    AdsManagerSettings s;
    // The && chain stops at the first failing reader, so `error` describes the first wrong member
    // in this order and is not overwritten by later ones.
    const bool ok =
        read_bool(j, "showAppOpenAd", s.showAppOpenAd, error) &&
        read_bool(j, "StopShowingAdsOnLowEndDevices", s.StopShowingAdsOnLowEndDevices, error) &&
        read_list(j, "admobBannerIds", s.admobBannerIds, error) &&
        read_list(j, "admobInterstitialIds", s.admobInterstitialIds, error) &&
        read_text(j, "admobRewardedInterstitialID", s.admobRewardedInterstitialID, error) &&
        read_text(j, "admobRewardedVideoID", s.admobRewardedVideoID, error) &&
        read_text(j, "appOpenAdID", s.appOpenAdID, error) &&
        read_bool(j, "ShowTestAds", s.ShowTestAds, error);
    if (!ok) return std::nullopt;
    return s;
}
