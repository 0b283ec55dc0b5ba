#pragma once
// A banner view: one ad unit at one size and fixed position.
//
// A new view is visible, and shows content once a load succeeds; hide() and
// show() only change whether it is drawn, never its content, and a load never
// changes visibility. Only the latest load_ad() of a view is answered: a result
// that arrives after a newer load began, or after destroy(), is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads_sdk/ad_types.h"

namespace ads_sdk {

class MobileAds;
namespace detail {
class SdkCore;
}

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(MobileAds& sdk, std::string ad_unit_id, AdSize size,
                                              AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load_ad(const AdRequest& request);
    void show();
    void hide();
    // Takes the view off the screen for good; no event follows.
    void destroy();

    bool is_loaded() const { return loaded_; }
    bool is_visible() const { return visible_; }
    bool is_destroyed() const { return destroyed_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }

    std::function<void()> on_loaded;
    std::function<void(const AdError&)> on_load_failed;

private:
    BannerView(std::weak_ptr<detail::SdkCore> core, std::string ad_unit_id, AdSize size,
               AdPosition position);
    void finish_load(std::uint64_t token, const std::optional<AdError>& error);

    std::weak_ptr<detail::SdkCore> core_;
    std::string ad_unit_id_;
    AdSize size_;
    AdPosition position_;
    std::uint64_t load_token_ = 0;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
};

}  // namespace ads_sdk
