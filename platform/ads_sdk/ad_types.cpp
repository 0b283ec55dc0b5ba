/*
 * Turns ad formats, errors and positions into text for logs and lookups, and works out banner
 * sizes. An adaptive or smart AdSize carries no usable height until resolve() is given a screen,
 * so the same size can give different results after a rotation. Lookups by name or unit id answer
 * nullopt for text they do not know, while enum values outside their range get a fallback word.
 */
#include "ads_sdk/ad_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ads_sdk {

namespace {
// Read in both directions, by format_name() and format_from_name(), so a new format needs one row
// here to work both ways.
constexpr std::array<std::pair<AdFormat, std::string_view>, 5> kFormatNames{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
    {AdFormat::AppOpen, "app_open"},
}};

std::string_view code_name(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::InternalError:
            return "internal error";
        case AdErrorCode::InvalidRequest:
            return "invalid request";
        case AdErrorCode::NetworkError:
            return "network error";
        case AdErrorCode::NoFill:
            return "no fill";
        case AdErrorCode::UnknownAdUnit:
            return "unknown ad unit";
        case AdErrorCode::AdAlreadyShown:
            return "ad already shown";
        case AdErrorCode::AdExpired:
            return "ad expired";
        case AdErrorCode::AnotherAdShowing:
            return "another ad is showing";
        case AdErrorCode::AppNotInForeground:
            return "app not in foreground";
        case AdErrorCode::AdDestroyed:
            return "ad destroyed";
    }
    // Reached only by a value outside the enum, such as a number cast to AdErrorCode.
    return "unknown error";
}
}  // namespace

std::string_view format_name(AdFormat format) {
    for (const auto& [f, name] : kFormatNames) {
        if (f == format) return name;
    }
    return "unknown";
}

std::optional<AdFormat> format_from_name(std::string_view name) {
    for (const auto& [f, n] : kFormatNames) {
        // The match is exact and case-sensitive: "banner" is found, "Banner" is not.
        if (n == name) return f;
    }
    return std::nullopt;
}

std::string AdError::describe() const {
    return "code " + std::to_string(static_cast<int>(code)) + " (" + std::string(code_name(code)) +
           "): " + message;
}

std::string_view position_name(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top_left";
        case AdPosition::TopRight:
            return "top_right";
        case AdPosition::BottomLeft:
            return "bottom_left";
        case AdPosition::BottomRight:
            return "bottom_right";
        case AdPosition::Center:
            return "center";
    }
    return "unknown";
}

AdSize AdSize::current_orientation_anchored_adaptive(int width) {
    // Height 0 is a placeholder until resolve(). A width of 320 is named "adaptive_320";
    // kFullWidth is named "adaptive_full_width" so that its -1 never shows in the name.
    return {Type::AnchoredAdaptive, width, 0,
            width == kFullWidth ? "adaptive_full_width" : "adaptive_" + std::to_string(width)};
}

AdSize::Resolved AdSize::resolve(const ScreenSize& screen) const {
    // Keeps the width at 1 or more even when the screen reports 0.
    const int screen_width = std::max(screen.width_dp, 1);
    // Only the width is cut to the screen: a 728 x 90 leaderboard on a 411 dp screen becomes 411 x
    // 90.
    const int width = (width_ == kFullWidth || width_ > screen_width) ? screen_width : width_;
    switch (type_) {
        case Type::Fixed:
            return {width, height_};
        case Type::Smart:
            // A height of exactly 720 dp still gets the 50 dp banner; 721 gets 90.
            return {width, screen.height_dp > 720 ? 90 : 50};
        case Type::AnchoredAdaptive: {
            // Our network's rule: about a sixth of the width, within the heights a
            // banner slot on a phone can take in that orientation.
            const bool portrait = screen.orientation() == Orientation::Portrait;
            // Full width on a 411 dp portrait screen gives 61.65, rounded to 62; on an 891 dp
            // landscape screen 89.1 gives 89.
            const int ideal = static_cast<int>(std::lround(width * (portrait ? 0.15 : 0.1)));
            // The limits act at the extremes: in portrait a width of 320 gives 48, raised to 50,
            // and 800 gives 120, cut to 90.
            return {width, std::clamp(ideal, portrait ? 50 : 32, 90)};
        }
    }
    return {width, height_};
}

namespace test_units {
std::optional<AdFormat> format_of(std::string_view unit_id) {
    static constexpr std::array<std::pair<std::string_view, AdFormat>, 6> kUnits{{
        {kBanner, AdFormat::Banner},
        {kInterstitial, AdFormat::Interstitial},
        {kRewarded, AdFormat::Rewarded},
        {kRewardedInterstitial, AdFormat::RewardedInterstitial},
        {kAppOpen, AdFormat::AppOpen},
        {kAppOpenAlternate, AdFormat::AppOpen},
    }};
    // Two ids map to AppOpen, so a format does not lead back to a single unit.
    for (const auto& [id, format] : kUnits) {
        if (id == unit_id) return format;
    }
    return std::nullopt;
}
}  // namespace test_units

}  // namespace ads_sdk
