/*
 * Turns JSON text into a NetworkConfig and answers the per-unit questions about caps and rewards.
 * load() reads a file and hands its text to parse(), which runs a tree of small readers, one for
 * each kind of value. Each reader gets the JSON value and its path, so an error names the exact
 * spot. A member left out keeps the default of its struct. The first bad value throws, and parse()
 * catches it, so a caller gets a complete config or an error text, never a half-filled config.
 */
#include "ads_sdk/network_config.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/outside_file.h"
#include "engine/printable.h"

namespace ads_sdk {

namespace {

using nlohmann::json;

// Thrown inside the parser only; parse() turns it into the error text.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets operation() end in a call to this without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ConfigError(where + ": " + what);
}

// Refuses unknown keys, so a misspelt member is an error and not a silent default: "fil" in unit
// "x" is reported as config.units["x"].fil. Readers call this before looking up members, as it
// also proves that the value is an object. Their lookups still need contains() first, because []
// on a const json must not be given a missing key.
void only_members(const json& j, const std::string& where,
                  const std::set<std::string_view>& allowed) {
    if (!j.is_object()) fail(where, "must be an object");
    for (const auto& [key, value] : j.items()) {
        if (!allowed.count(key))
            fail(std::string(where).append(".").append(key), "is not a member this config knows");
    }
}

// Lets negative values through, which auto_close_after and answer_after accept; the other
// durations go through non_negative_seconds().
double seconds(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "must be a number of seconds");
    const double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "must be finite");
    return v;
}

double non_negative_seconds(const json& j, const std::string& where) {
    const double v = seconds(j, where);
    if (v < 0) fail(where, "must not be negative");
    return v;
}

bool boolean(const json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, "must be true or false");
    return j.get<bool>();
}

std::string text(const json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "must be a text");
    return j.get<std::string>();
}

AdFormat format(const json& j, const std::string& where) {
    const auto f = format_from_name(text(j, where));
    if (!f) {
        fail(where,
             "must be one of banner, interstitial, rewarded, rewarded_interstitial, "
             "app_open");
    }
    return *f;
}

// A member left out stays at Reward's own default, so {"type": "coin"} grants an amount of 0. A
// unit's reward replaces the network-wide one whole in reward_for(); the two are not merged.
Reward reward(const json& j, const std::string& where) {
    only_members(j, where, {"type", "amount"});
    Reward r;
    if (j.contains("type")) r.type = text(j["type"], where + ".type");
    if (j.contains("amount")) {
        // Checks the range as long long before narrowing to int. A number written with a fraction,
        // even 5.0, is not an integer here and is refused.
        if (!j["amount"].is_number_integer() || j["amount"].get<long long>() < 0 ||
            j["amount"].get<long long>() > std::numeric_limits<int>::max()) {
            fail(where + ".amount", "must be a whole number from 0");
        }
        r.amount = j["amount"].get<int>();
    }
    return r;
}

UnitConfig unit(const json& j, const std::string& where) {
    only_members(j, where, {"fill", "format", "latency", "reward", "frequency_cap"});
    UnitConfig u;
    if (j.contains("fill")) {
        if (!j["fill"].is_number()) fail(where + ".fill", "must be a number from 0 to 1");
        u.fill = j["fill"].get<double>();
        // Both ends are allowed. Negating the whole range test also refuses a NaN, for which each
        // comparison is false.
        if (!(u.fill >= 0.0 && u.fill <= 1.0)) fail(where + ".fill", "must be from 0 to 1");
    }
    if (j.contains("format")) u.format = format(j["format"], where + ".format");
    if (j.contains("latency")) u.latency = non_negative_seconds(j["latency"], where + ".latency");
    if (j.contains("reward")) u.reward = reward(j["reward"], where + ".reward");
    // An explicit 0 counts as a cap of its own and overrides the network-wide one in cap_for();
    // leaving the member out keeps the network-wide one.
    if (j.contains("frequency_cap")) {
        u.frequency_cap = non_negative_seconds(j["frequency_cap"], where + ".frequency_cap");
    }
    return u;
}

InjectedOperation operation(const json& j, const std::string& where) {
    const std::string name = text(j, where);
    if (name == "load") return InjectedOperation::Load;
    if (name == "show") return InjectedOperation::Show;
    if (name == "consent_update") return InjectedOperation::ConsentUpdate;
    if (name == "consent_form") return InjectedOperation::ConsentForm;
    fail(where, "must be one of load, show, consent_update, consent_form");
}

InjectedError injected(const json& j, const std::string& where) {
    only_members(j, where, {"operation", "unit", "format", "code", "message", "times"});
    InjectedError e;
    if (j.contains("operation")) e.operation = operation(j["operation"], where + ".operation");
    if (j.contains("unit")) e.unit = text(j["unit"], where + ".unit");
    if (j.contains("format")) e.format = format(j["format"], where + ".format");
    if (j.contains("code")) {
        // The upper bound is the enum's last code, now 9, so 9 passes and 10 is refused. A code
        // added after AdDestroyed needs this bound and the message below moved with it.
        if (!j["code"].is_number_integer() || j["code"].get<long long>() < 0 ||
            j["code"].get<long long>() > static_cast<int>(AdErrorCode::AdDestroyed)) {
            fail(where + ".code", "must be an error code from 0 to " +
                                      std::to_string(static_cast<int>(AdErrorCode::AdDestroyed)));
        }
        e.code = static_cast<AdErrorCode>(j["code"].get<int>());
    }
    if (j.contains("message")) e.message = text(j["message"], where + ".message");
    if (j.contains("times")) {
        if (!j["times"].is_number_integer()) fail(where + ".times", "must be a whole number");
        const long long t = j["times"].get<long long>();
        // Fits the count into an int: 3000000000 becomes 2147483647, -5 becomes -1, and 0 stays 0.
        e.times = t > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                  : t < 0                             ? -1
                                                      : static_cast<int>(t);
    }
    return e;
}

ConsentConfig consent(const json& j, const std::string& where) {
    only_members(j, where, {"required", "answer", "answer_after", "latency"});
    ConsentConfig c;
    if (j.contains("required")) c.required = boolean(j["required"], where + ".required");
    if (j.contains("answer")) {
        const std::string a = text(j["answer"], where + ".answer");
        if (a == "consent") {
            c.answer = ConsentAnswer::Consent;
        } else if (a == "refuse") {
            c.answer = ConsentAnswer::Refuse;
        } else {
            fail(where + ".answer", "must be consent or refuse");
        }
    }
    if (j.contains("answer_after"))
        c.answer_after = seconds(j["answer_after"], where + ".answer_after");
    if (j.contains("latency")) c.latency = non_negative_seconds(j["latency"], where + ".latency");
    return c;
}

FullScreenConfig full_screen(const json& j, const std::string& where) {
    only_members(j, where, {"auto_close_after", "reward_after", "reward"});
    FullScreenConfig f;
    if (j.contains("auto_close_after"))
        f.auto_close_after = seconds(j["auto_close_after"], where + ".auto_close_after");
    if (j.contains("reward_after"))
        f.reward_after = non_negative_seconds(j["reward_after"], where + ".reward_after");
    if (j.contains("reward")) f.reward = reward(j["reward"], where + ".reward");
    return f;
}

// "latency": one number, or {"min", "max"}.
void read_latency(const json& l, NetworkConfig& c) {
    // A plain number sets both ends, so 0.5 gives a range from 0.5 to 0.5.
    if (!l.is_object()) {
        c.latency_min = c.latency_max = non_negative_seconds(l, "config.latency");
        return;
    }
    only_members(l, "config.latency", {"min", "max"});
    if (l.contains("min")) c.latency_min = non_negative_seconds(l["min"], "config.latency.min");
    if (l.contains("max")) c.latency_max = non_negative_seconds(l["max"], "config.latency.max");
    // Runs after both reads, so a min given alone is held against the default max and fails when
    // it is above it. Equal ends pass.
    if (c.latency_max < c.latency_min) fail("config.latency", "max must not be below min");
}

void read_units(const json& units, NetworkConfig& c) {
    if (!units.is_object()) fail("config.units", "must be an object of ad unit ids");
    // The keys here are ad unit ids, not member names, so any key is accepted and only its value
    // is checked.
    for (const auto& [id, u] : units.items()) c.units[id] = unit(u, "config.units[\"" + id + "\"]");
}

void read_errors(const json& errors, NetworkConfig& c) {
    if (!errors.is_array()) fail("config.errors", "must be a list");
    // Keeps the list's order. The path counts from 0, so a bad code in the second entry is
    // reported at config.errors[1].code.
    for (std::size_t i = 0; i < errors.size(); ++i)
        c.errors.push_back(injected(errors[i], "config.errors[" + std::to_string(i) + "]"));
}

// An empty object is valid and gives the default config. A new top-level member needs both its
// name in this list and a reader below; without the name it is refused as unknown.
NetworkConfig config(const json& j) {
    const std::string where = "config";
    only_members(j, where,
                 {"seed", "offline", "latency", "init_latency", "frequency_cap", "units", "errors",
                  "consent", "full_screen", "ad_expiry", "app_open_expiry"});
    NetworkConfig c;
    if (j.contains("seed")) {
        // The parser stores whole numbers from 0 as unsigned, so -1 and 1.0 fail here while the
        // full 64-bit range is kept.
        if (!j["seed"].is_number_unsigned()) fail("config.seed", "must be a whole number >= 0");
        c.seed = j["seed"].get<std::uint64_t>();
    }
    if (j.contains("offline")) c.offline = boolean(j["offline"], "config.offline");
    if (j.contains("latency")) read_latency(j["latency"], c);
    if (j.contains("init_latency")) {
        c.init_latency = non_negative_seconds(j["init_latency"], "config.init_latency");
    }
    if (j.contains("frequency_cap")) {
        c.frequency_cap = non_negative_seconds(j["frequency_cap"], "config.frequency_cap");
    }
    if (j.contains("units")) read_units(j["units"], c);
    if (j.contains("errors")) read_errors(j["errors"], c);
    if (j.contains("consent")) c.consent = consent(j["consent"], "config.consent");
    if (j.contains("full_screen"))
        c.full_screen = full_screen(j["full_screen"], "config.full_screen");
    if (j.contains("ad_expiry"))
        c.ad_expiry = non_negative_seconds(j["ad_expiry"], "config.ad_expiry");
    if (j.contains("app_open_expiry")) {
        c.app_open_expiry = non_negative_seconds(j["app_open_expiry"], "config.app_open_expiry");
    }
    return c;
}

}  // namespace

double NetworkConfig::cap_for(std::string_view unit_id, AdFormat format) const {
    // Returns before the lookup, so a cap configured for a rewarded or banner unit has no effect.
    // Rewarded interstitials are not exempt.
    if (format == AdFormat::Rewarded || format == AdFormat::Banner) return 0.0;
    const auto it = units.find(unit_id);
    // The unit's own cap wins even when it is shorter: with 60 for the network and 10 for the
    // unit, the result is 10.
    if (it != units.end() && it->second.frequency_cap) return *it->second.frequency_cap;
    return frequency_cap;
}

// The reference points into this config, so it must not outlive the config or a change to the
// unit's entry; copy the reward to keep it.
const Reward& NetworkConfig::reward_for(std::string_view unit_id) const {
    const auto it = units.find(unit_id);
    return it != units.end() && it->second.reward ? *it->second.reward : full_screen.reward;
}

std::optional<NetworkConfig> NetworkConfig::parse(std::string_view json_text, std::string& error) {
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before the readers see it.
    const json j = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        error = "ad network config: not valid JSON";
        return std::nullopt;
    }
    try {
        return config(j);
    } catch (const ConfigError& e) {
        // The text joins prefix, path and reason, as in "ad network config: config.seed: must be a
        // whole number >= 0". On success the caller's error string is left untouched.
        error = std::string("ad network config: ") + e.what();
    } catch (const json::exception& e) {
        error = std::string("ad network config: ") + e.what();
    }
    return std::nullopt;
}

std::optional<NetworkConfig> NetworkConfig::load(const std::filesystem::path& path,
                                                 std::string& error) {
    const auto text =
        engine::read_outside_file(path, {"the ad network config", std::size_t{1} << 20}, error);
    if (!text) return std::nullopt;
    auto result = parse(*text, error);
    // Only load() knows the path, so it is added here to what parse() reported. A failed read has
    // already returned above, without this suffix.
    if (!result) error += " (in '" + engine::printable_path(path) + "')";
    return result;
}

}  // namespace ads_sdk
