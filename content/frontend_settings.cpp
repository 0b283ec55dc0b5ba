/*
 * Turns the text of the front end's two settings files into checked values, or into one error
 * message. Both loaders take the same path: a size-capped read, a JSON parse that does not throw,
 * then field checks that stop at the first failure. An empty optional means failure, with the
 * reason left in the caller's error string; a partly filled result is never returned.
 */
#include "content/frontend_settings.h"

#include <nlohmann/json.hpp>

#include "content/bus_model.h"
#include "engine/application.h"
#include "engine/outside_file.h"
#include "engine/printable.h"

namespace content {

namespace {

using nlohmann::json;

// A settings file is a few hundred bytes.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

bool read_file(const std::filesystem::path& path, std::string& out, std::string& error) {
    auto text = engine::read_outside_file(path, {"the settings file", kMaxSettingsBytes}, error);
    if (!text) {
        error += "; is the content folder complete?";
        return false;
    }
    out = std::move(*text);
    return true;
}

// Writes the text to `out` before checking it, so after a failure `out` may hold a refused
// address; parse then drops the whole struct.
bool address(const json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key) || !j[key].is_string()) {
        error = std::string("frontend settings: ") + key + " must be a text";
        return false;
    }
    out = j[key].get<std::string>();
    // The store address gets the app's identifier appended: check it as it is opened.
    if (!engine::Application::is_openable_url(out + "x")) {
        error = std::string("frontend settings: ") + key + " must be an http(s) address";
        return false;
    }
    return true;
}

}  // namespace

std::optional<FrontendSettings> FrontendSettings::parse(const std::string& text,
                                                        std::string& error) {
    // With exceptions turned off, bad syntax gives a discarded value, which must be tested before
    // any member is looked up.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "frontend settings: not a JSON object";
        return std::nullopt;
    }
    if (!j.contains("version") || j["version"] != 1) {
        error = "frontend settings: version must be 1";
        return std::nullopt;
    }
    FrontendSettings s;
    if (!address(j, "store_app_details", s.store_app_details, error)) return std::nullopt;
    if (!address(j, "privacy_policy", s.privacy_policy, error)) return std::nullopt;
    if (!address(j, "developer_page", s.developer_page, error)) return std::nullopt;
    if (!address(j, "farming_game", s.farming_game, error)) return std::nullopt;
    const json* prices = j.contains("bus_prices") ? &j["bus_prices"] : nullptr;
    // The count must match the garage exactly, so a bus added there needs a price here too, or the
    // whole file is refused.
    if (!prices || !prices->is_array() || prices->size() != kGarageBusCount) {
        error = "frontend settings: bus_prices must list " + std::to_string(kGarageBusCount) +
                " prices, one per garage bus";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < prices->size(); ++i) {
        const json& p = (*prices)[i];
        // A price written as 3000.0 is a float and is refused. The range is tested as long long,
        // before narrowing: 3000000000 is caught here instead of being cut down to an int.
        if (!p.is_number_integer() || p.get<long long>() < 0 ||
            p.get<long long>() > 1'000'000'000) {
            error = "frontend settings: bus_prices[" + std::to_string(i) +
                    "] must be a whole number from 0 to 1000000000";
            return std::nullopt;
        }
        s.bus_prices.push_back(p.get<int>());
    }
    return s;
}

std::optional<FrontendSettings> FrontendSettings::load(const std::filesystem::path& path,
                                                       std::string& error) {
    std::string text;
    if (!read_file(path, text, error)) return std::nullopt;
    auto s = parse(text, error);
    // Only parse errors get the path put in front; a failed read has already returned with its own
    // message.
    if (!s) error = engine::printable_path(path) + ": " + error;
    return s;
}

std::optional<AdsManagerSettings> load_ads_settings(const std::filesystem::path& path,
                                                    std::string& error) {
    std::string text;
    if (!read_file(path, text, error)) return std::nullopt;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path.string() + ": not valid JSON";
        return std::nullopt;
    }
    // Only the syntax is checked here; the shape and the fields are left to from_json, whose
    // message gets the path in front.
    auto s = AdsManagerSettings::from_json(j, error);
    if (!s) error = engine::printable_path(path) + ": " + error;
    return s;
}

}  // namespace content
