#pragma once
// Values shared by every part of the ads SDK stand-in: formats, errors, banner
// sizes and positions, requests, rewards.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ads_sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

std::string_view format_name(AdFormat format);
// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open".
std::optional<AdFormat> format_from_name(std::string_view name);

enum class AdErrorCode {
    InternalError = 0,
    InvalidRequest = 1,  // empty ad unit id, or a unit of another format
    NetworkError = 2,    // offline
    NoFill = 3,          // the network had no ad for this request
    UnknownAdUnit = 4,   // the network does not know the ad unit id
    AdAlreadyShown = 5,  // a full-screen ad shows once
    AdExpired = 6,
    AnotherAdShowing = 7,
    AppNotInForeground = 8,
    AdDestroyed = 9,
};

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;

    // "code 3 (no fill): ..." for the debug log.
    std::string describe() const;
};

// Sent with every load. The game sends an empty one; the simulated network
// records it and lets it change nothing.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

// What a rewarded ad grants. The network's configuration names it, per ad unit
// or for the whole network (NetworkConfig): the SDK has no reward of its own.
struct Reward {
    std::string type;
    int amount = 0;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view position_name(AdPosition position);

enum class Orientation { Portrait, Landscape };

// Density-independent pixels, as banner sizes are given.
struct ScreenSize {
    int width_dp = 411;
    int height_dp = 891;
    Orientation orientation() const {
        return width_dp > height_dp ? Orientation::Landscape : Orientation::Portrait;
    }
};

// A banner size. Fixed sizes carry their width and height; smart and adaptive
// sizes are resolved against the screen when the banner is drawn, since a
// phone's width decides them.
class AdSize {
public:
    enum class Type { Fixed, Smart, AnchoredAdaptive };
    // Width value of an adaptive size that means "as wide as the screen".
    static constexpr int kFullWidth = -1;

    static AdSize banner() { return {Type::Fixed, 320, 50, "banner"}; }
    static AdSize large_banner() { return {Type::Fixed, 320, 100, "large_banner"}; }
    static AdSize medium_rectangle() { return {Type::Fixed, 300, 250, "medium_rectangle"}; }
    static AdSize full_banner() { return {Type::Fixed, 468, 60, "full_banner"}; }
    static AdSize leaderboard() { return {Type::Fixed, 728, 90, "leaderboard"}; }
    static AdSize smart_banner() { return {Type::Smart, kFullWidth, 0, "smart_banner"}; }
    // Anchored adaptive size for the orientation the screen has when it is drawn.
    static AdSize current_orientation_anchored_adaptive(int width);

    Type type() const { return type_; }
    // The width asked for (kFullWidth for full-width sizes); 0 height until resolved.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    // Width and height in dp on `screen`; never wider than the screen.
    struct Resolved {
        int width_dp;
        int height_dp;
    };
    Resolved resolve(const ScreenSize& screen) const;

    friend bool operator==(const AdSize&, const AdSize&) = default;

private:
    AdSize(Type type, int width, int height, std::string name)
        : type_(type), width_(width), height_(height), name_(std::move(name)) {}
    Type type_;
    int width_;
    int height_;
    std::string name_;
};

// The network's public test ad units: they always fill, for their own format.
namespace test_units {
inline constexpr std::string_view kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr std::string_view kAppOpen = "ca-app-pub-3940256099942544/3419835294";
inline constexpr std::string_view kAppOpenAlternate = "ca-app-pub-3940256099942544/9257395921";

// The format of a test unit, or nothing when `unit_id` is not one.
std::optional<AdFormat> format_of(std::string_view unit_id);
}  // namespace test_units

}  // namespace ads_sdk
