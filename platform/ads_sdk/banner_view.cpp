/*
 * Carries a banner from creation to the answer of its load. create() registers the view with the
 * SDK core; load_ad() gets the outcome from the core at once, but finish_load() reports it only
 * after the answer's latency. The view holds the core weakly and so does not keep it alive.
 */
#include "ads_sdk/banner_view.h"

#include "ads_sdk/mobile_ads.h"
#include "ads_sdk/sdk_core.h"

namespace ads_sdk {

BannerView::BannerView(std::weak_ptr<detail::SdkCore> core, std::string ad_unit_id, AdSize size,
                       AdPosition position)
    : core_(std::move(core)),
      ad_unit_id_(std::move(ad_unit_id)),
      size_(std::move(size)),
      position_(position) {}

std::shared_ptr<BannerView> BannerView::create(MobileAds& sdk, std::string ad_unit_id, AdSize size,
                                               AdPosition position) {
    const auto core = core_of(sdk);
    // The constructor is private, which rules out make_shared; shared ownership is still required,
    // since load_ad() calls weak_from_this().
    std::shared_ptr<BannerView> view(
        new BannerView(core, std::move(ad_unit_id), std::move(size), position));
    core->add_banner(view);
    return view;
}

void BannerView::load_ad(const AdRequest&) {
    const auto core = core_.lock();
    // With the core gone or the view destroyed, the call returns quietly and neither event fires.
    if (!core || destroyed_) return;
    const std::uint64_t token = ++load_token_;
    const auto answer = core->request_load(AdFormat::Banner, ad_unit_id_);
    // The weak pointer lets the view die while its load is pending; the answer is then discarded.
    core->after(answer.latency, [weak = weak_from_this(), token, error = answer.error] {
        if (const auto self = weak.lock()) self->finish_load(token, error);
    });
}

void BannerView::finish_load(std::uint64_t token, const std::optional<AdError>& error) {
    // After two quick loads the token is 2, so the answer carrying 1 stops here.
    if (destroyed_ || token != load_token_) return;
    // Set before the events so handlers see the new state; a failed reload also clears an earlier
    // success.
    loaded_ = !error;
    if (error) {
        detail::fire(on_load_failed, *error);
    } else {
        detail::fire(on_loaded);
    }
}

void BannerView::show() {
    if (!destroyed_) visible_ = true;
}

void BannerView::hide() {
    visible_ = false;
}

void BannerView::destroy() {
    destroyed_ = true;
    visible_ = false;
}

}  // namespace ads_sdk
