#pragma once
// The front end's settings, read from content/frontend.json so they can change
// without code:
//
//   {"version": 1,
//    "store_app_details": "https://…/details?id=",   RateUs appends the app's id
//    "privacy_policy": "https://…",                   the privacy and settings links
//    "developer_page": "https://…",                   the maker's page on the store
//    "farming_game": "https://…",                     the maker's farming game
//    "bus_prices": [0, 3000, …]}                      cash price of each garage bus
//
// Every member is required; the reader names the first one that is wrong.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ads_manager_settings.h"

namespace content {

struct FrontendSettings {
    std::string store_app_details;
    std::string privacy_policy;
    std::string developer_page;
    std::string farming_game;
    std::vector<int> bus_prices;

    static std::optional<FrontendSettings> parse(const std::string& text, std::string& error);
    static std::optional<FrontendSettings> load(const std::filesystem::path& path,
                                                std::string& error);
};

// The ad manager's scene data (content/ads_settings.json).
std::optional<AdsManagerSettings> load_ads_settings(const std::filesystem::path& path,
                                                    std::string& error);

}  // namespace content
