// AdsManager, banners: every show operation is a row of the table below, every
// hide operation a position.

#include <array>
#include <string>

#include "game/ads/ads_manager.h"

namespace {

using Kind = AdsManager::BannerKind;
using Pos = ads_sdk::AdPosition;

// What a banner row needs to build its view. The table below is matched to BannerRow by order
// alone: row 11, kRectangleBottomLeft, must find {Rectangle, BottomLeft} at index 11. Swapping two
// entries still compiles but sends banners to the wrong place.
struct Placement {
    Kind kind;
    Pos position;
};

// Indexed by AdsManager::BannerRow.
constexpr std::array<Placement, AdsManager::kBannerRowCount> kPlacements{{
    {Kind::Standard, Pos::Top},
    {Kind::Standard, Pos::Bottom},
    {Kind::Standard, Pos::TopLeft},
    {Kind::Standard, Pos::TopRight},
    {Kind::Standard, Pos::BottomLeft},
    {Kind::Standard, Pos::BottomRight},
    {Kind::Standard, Pos::Center},
    {Kind::Rectangle, Pos::Top},
    {Kind::Rectangle, Pos::Bottom},
    {Kind::Rectangle, Pos::TopLeft},
    {Kind::Rectangle, Pos::TopRight},
    {Kind::Rectangle, Pos::BottomLeft},
    {Kind::Rectangle, Pos::BottomRight},
    {Kind::Rectangle, Pos::Center},
    {Kind::FullWidthAdaptive, Pos::Center},
    {Kind::FullWidthAdaptive, Pos::Top},
    {Kind::FullWidthAdaptive, Pos::Bottom},
    {Kind::CustomWidthAdaptive, Pos::Top},
    {Kind::CustomWidthAdaptive, Pos::TopLeft},
    {Kind::CustomWidthAdaptive, Pos::TopRight},
    {Kind::CustomWidthAdaptive, Pos::Bottom},
    {Kind::CustomWidthAdaptive, Pos::BottomLeft},
    {Kind::CustomWidthAdaptive, Pos::BottomRight},
    {Kind::Smart, Pos::Top},
    {Kind::Smart, Pos::Bottom},
}};

// The order in which the app-open passes visit the handles.
using R = AdsManager::BannerRow;
// Holds each of the 25 rows once. A row added to the enum but not here would leave a zero entry at
// the end, which is kBannerTop, so that row would be visited twice and the new one skipped.
constexpr std::array<R, AdsManager::kBannerRowCount> kAppOpenPassOrder{{
    R::kBannerTop,
    R::kBannerTopLeft,
    R::kBannerTopRight,
    R::kBannerCenter,
    R::kBannerBottom,
    R::kBannerBottomLeft,
    R::kBannerBottomRight,
    R::kRectangleTop,
    R::kRectangleTopLeft,
    R::kRectangleTopRight,
    R::kRectangleCenter,
    R::kRectangleBottom,
    R::kRectangleBottomLeft,
    R::kRectangleBottomRight,
    R::kFullAdaptiveTop,
    R::kFullAdaptiveBottom,
    R::kFullAdaptiveCentre,
    R::kCustomWidthAdaptiveTop,
    R::kCustomWidthAdaptiveTopLeft,
    R::kCustomWidthAdaptiveTopRight,
    R::kCustomWidthAdaptiveBottom,
    R::kCustomWidthAdaptiveBottomLeft,
    R::kCustomWidthAdaptiveBottomRight,
    R::kSmartBottom,
    R::kSmartTop,
}};

// Has to name each position used in kPlacements, or hideAllAdmobBanners() would leave the banners
// at the omitted one on screen.
constexpr std::array<Pos, 7> kHideAllOrder{{Pos::Top, Pos::Bottom, Pos::BottomLeft,
                                            Pos::BottomRight, Pos::Center, Pos::TopLeft,
                                            Pos::TopRight}};

constexpr int kCustomAdaptiveWidth = 500;

ads_sdk::AdSize size_of(Kind kind) {
    switch (kind) {
        case Kind::Standard:
            return ads_sdk::AdSize::banner();
        case Kind::Rectangle:
            return ads_sdk::AdSize::medium_rectangle();
        // Evaluated when show_banner() builds a view. A view that is already loaded is shown again
        // without a new size being computed.
        case Kind::FullWidthAdaptive:
            return ads_sdk::AdSize::current_orientation_anchored_adaptive(
                ads_sdk::AdSize::kFullWidth);
        case Kind::CustomWidthAdaptive:
            return ads_sdk::AdSize::current_orientation_anchored_adaptive(kCustomAdaptiveWidth);
        case Kind::Smart:
            return ads_sdk::AdSize::smart_banner();
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can still
    // warn when a new kind is not handled above.
    return ads_sdk::AdSize::banner();
}

}  // namespace

// Indexes the table without a range check, as position_of() does, so kBannerRowCount is not a
// valid argument.
AdsManager::BannerKind AdsManager::kind_of(BannerRow row) {
    return kPlacements[row].kind;
}
ads_sdk::AdPosition AdsManager::position_of(BannerRow row) {
    return kPlacements[row].position;
}

// The first call for a row builds a view and requests its ad; once that load succeeds, later calls
// only show the same view. After a failed load Loaded is false, so the next call replaces the view
// and takes the next id.
void AdsManager::show_banner(BannerRow row) {
    if (ads_blocked()) return;
    BannerSlot& b = banners_[row];
    if (!b.Loaded) {
        // Showing becomes true when this view's load succeeds.
        b.view = showAdmobBanner(b.view, size_of(kind_of(row)), position_of(row));
    } else if (b.view) {
        b.view->show();
        b.Showing = true;
    }
}

// Walks the id list in a circle: with three ids, bannerInc goes 0, 1, 2, 0. An empty entry yields
// the test id but still uses its turn, while ShowTestAds returns before the index moves.
std::string AdsManager::next_banner_id() {
    std::string test_id(ads_sdk::test_units::kBanner);
    if (ShowTestAds) return test_id;
    const int k = bannerInc;
    const int n = static_cast<int>(admobBannerIds.size());
    std::string id = test_id;
    // A negative index (bannerInc is a public field) would read before the list.
    if (k >= 0 && k < n && !admobBannerIds[static_cast<std::size_t>(k)].empty()) {
        id = admobBannerIds[static_cast<std::size_t>(k)];
    }
    bannerInc = k + 1;
    // Also covers an empty list: n is 0, so the index returns to 0 and each call yields the test
    // id.
    if (bannerInc >= n) bannerInc = 0;
    return id;
}

AdsManager::BannerHandle AdsManager::showAdmobBanner(const BannerHandle& view,
                                                     const ads_sdk::AdSize& size,
                                                     ads_sdk::AdPosition position) {
    if (ads_blocked()) return nullptr;
    // The old view is destroyed before its replacement exists, and the caller must store the
    // result even when it is null, so that the slot does not keep a destroyed view. The id is
    // taken only after the SDK is found, so a missing SDK does not advance the rotation.
    if (view) view->destroy();
    ads_sdk::MobileAds* ads = sdk();
    if (!ads) return nullptr;
    BannerHandle created = ads_sdk::BannerView::create(*ads, next_banner_id(), size, position);
    created->load_ad(ads_sdk::AdRequest{});
    ListenToAdEvents(created);
    return created;
}

void AdsManager::ListenToAdEvents(const BannerHandle& _view) {
    const engine::Ref<AdsManager> self(this);
    // Weak: the view owns these handlers, and the manager owns the view.
    const std::weak_ptr<ads_sdk::BannerView> weak = _view;
    // Both handlers need the manager and the view to be alive. An event from a view that has since
    // been replaced changes nothing, because either the lock fails or no slot holds that view any
    // more.
    _view->on_loaded = [self, weak] {
        AdsManager* m = self.get();
        if (const auto v = weak.lock(); m && v) m->changeBannerBools(v, true);
    };
    _view->on_load_failed = [self, weak](const ads_sdk::AdError&) {
        AdsManager* m = self.get();
        if (const auto v = weak.lock(); m && v) m->changeBannerBools(v, false);
    };
}

// Finds the slot by handle identity, which is unique because each created view is stored in one
// slot. The handle must not be null, since null would match the first slot that has no view.
void AdsManager::changeBannerBools(const BannerHandle& _view, bool state) {
    for (BannerSlot& b : banners_) {
        if (b.view == _view) {
            b.Loaded = state;
            b.Showing = state;
            return;
        }
    }
}

// One position covers several kinds: Top reaches rows 0, 7, 15, 17 and 23. Rows without a view are
// passed over apart from clearing their flag.
void AdsManager::hide_banners_at(ads_sdk::AdPosition position) {
    for (std::size_t row = 0; row < kBannerRowCount; ++row) {
        if (kPlacements[row].position != position) continue;
        BannerSlot& b = banners_[row];
        if (b.view) b.view->hide();
        b.Showing = false;  // Loaded stays: the next show only shows the view again
    }
}

void AdsManager::hideAllAdmobBanners() {
    for (const Pos p : kHideAllOrder) hide_banners_at(p);
}

// Leaves Showing untouched, because ShowBannersForAppOpenAd() reads it to know which banners to
// bring back.
void AdsManager::HideBannersForAppOpenAd() {
    if (ads_gated()) return;  // hiding sends nothing: consent does not matter
    for (const R row : kAppOpenPassOrder) {
        const BannerSlot& b = banners_[row];
        if (b.view && b.Showing) b.view->hide();
    }
}

// A banner hidden through hide_banners_at() in the meantime has Showing false and stays hidden.
// When ads are blocked, nothing is shown again and the flags keep their values.
void AdsManager::ShowBannersForAppOpenAd() {
    if (ads_blocked()) return;
    for (const R row : kAppOpenPassOrder) {
        const BannerSlot& b = banners_[row];
        if (b.view && b.Showing) b.view->show();
    }
}
