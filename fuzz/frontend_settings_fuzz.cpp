// The front end's settings files: links must stay http(s) and prices whole, or the
// file is refused with the reason.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/frontend_settings.h"
#include "engine/application.h"
#include "game/ads/ads_manager_settings.h"

// The ad manager's scene settings (content/ads_settings.json) come through the same
// door: any JSON gives settings or a reason.
void check_ad_settings(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return;
    std::string error;
    if (!AdsManagerSettings::from_json(doc, error) && error.empty()) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_ad_settings(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto settings = content::FrontendSettings::parse(
        std::string(reinterpret_cast<const char*>(data), size), error);
    if (!settings) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The store address is a prefix: the app's identifier is appended to it.
    if (!engine::Application::is_openable_url(settings->store_app_details + "x") ||
        !engine::Application::is_openable_url(settings->privacy_policy) ||
        !engine::Application::is_openable_url(settings->developer_page) ||
        !engine::Application::is_openable_url(settings->farming_game)) {
        __builtin_trap();
    }
    for (int price : settings->bus_prices) {
        if (price < 0) __builtin_trap();
    }
    return 0;
}
