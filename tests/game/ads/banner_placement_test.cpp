// Banner placement: one view per kind and position, ids used in turn, and the
// Loaded / Showing flags that decide what comes back after an app-open ad.

#include <functional>
#include <set>

#include "game/game_fixture.h"

using ads_sdk::AdFormat;
using ads_sdk::AdPosition;
using game_test::banner_id;
using game_test::GameFixture;
using game_test::kFrame;
using game_test::test_network;
using game_test::test_settings;
namespace test_units = ads_sdk::test_units;

namespace {

using Op = void (AdsManager::*)();

// One row of the table: op is called through a member pointer, position and size are compared with
// the view on screen, and name only labels a failure.
struct ShowOp {
    const char* name;
    Op op;
    AdPosition position;
    const char* size;
};

// Every show operation with the position and size of the view it creates.
const ShowOp kShowOps[] = {
    {"showAdMobBannerTop", &AdsManager::showAdMobBannerTop, AdPosition::Top, "banner"},
    {"showAdMobBannerBottom", &AdsManager::showAdMobBannerBottom, AdPosition::Bottom, "banner"},
    {"showAdMobBannerTopLeft", &AdsManager::showAdMobBannerTopLeft, AdPosition::TopLeft, "banner"},
    {"showAdMobBannerTopRight", &AdsManager::showAdMobBannerTopRight, AdPosition::TopRight,
     "banner"},
    {"showAdMobBannerBottomLeft", &AdsManager::showAdMobBannerBottomLeft, AdPosition::BottomLeft,
     "banner"},
    {"showAdMobBannerBottomRight", &AdsManager::showAdMobBannerBottomRight, AdPosition::BottomRight,
     "banner"},
    {"showAdMobBannerCenter", &AdsManager::showAdMobBannerCenter, AdPosition::Center, "banner"},
    {"showAdMobRectangleBannerTop", &AdsManager::showAdMobRectangleBannerTop, AdPosition::Top,
     "medium_rectangle"},
    {"showAdMobRectangleBannerBottom", &AdsManager::showAdMobRectangleBannerBottom,
     AdPosition::Bottom, "medium_rectangle"},
    {"showAdMobRectangleBannerTopLeft", &AdsManager::showAdMobRectangleBannerTopLeft,
     AdPosition::TopLeft, "medium_rectangle"},
    {"showAdMobRectangleBannerTopRight", &AdsManager::showAdMobRectangleBannerTopRight,
     AdPosition::TopRight, "medium_rectangle"},
    {"showAdMobRectangleBannerBottomLeft", &AdsManager::showAdMobRectangleBannerBottomLeft,
     AdPosition::BottomLeft, "medium_rectangle"},
    {"showAdMobRectangleBannerBottomRight", &AdsManager::showAdMobRectangleBannerBottomRight,
     AdPosition::BottomRight, "medium_rectangle"},
    {"showAdMobRectangleBannerCenter", &AdsManager::showAdMobRectangleBannerCenter,
     AdPosition::Center, "medium_rectangle"},
    {"showAdmobAdpativeBannerTop", &AdsManager::showAdmobAdpativeBannerTop, AdPosition::Top,
     "adaptive_full_width"},
    {"showAdmobAdpativeBannerBottom", &AdsManager::showAdmobAdpativeBannerBottom,
     AdPosition::Bottom, "adaptive_full_width"},
    {"showAdmobAdpativeBannerCenter", &AdsManager::showAdmobAdpativeBannerCenter,
     AdPosition::Center, "adaptive_full_width"},
    {"showAdmobAdpativeBannerTopCustomWidth", &AdsManager::showAdmobAdpativeBannerTopCustomWidth,
     AdPosition::Top, "adaptive_500"},
    {"showAdmobAdpativeBannerBottomCustomWidth",
     &AdsManager::showAdmobAdpativeBannerBottomCustomWidth, AdPosition::Bottom, "adaptive_500"},
    {"showAdmobAdpativeBannerTopLeftCustomWidth",
     &AdsManager::showAdmobAdpativeBannerTopLeftCustomWidth, AdPosition::TopLeft, "adaptive_500"},
    {"showAdmobAdpativeBannerTopRightCustomWidth",
     &AdsManager::showAdmobAdpativeBannerTopRightCustomWidth, AdPosition::TopRight, "adaptive_500"},
    {"showAdmobAdpativeBannerBottomLeftCustomWidth",
     &AdsManager::showAdmobAdpativeBannerBottomLeftCustomWidth, AdPosition::BottomLeft,
     "adaptive_500"},
    {"showAdmobAdpativeBannerBottomRightCustomWidth",
     &AdsManager::showAdmobAdpativeBannerBottomRightCustomWidth, AdPosition::BottomRight,
     "adaptive_500"},
    {"showAdmobSmartBannerTop", &AdsManager::showAdmobSmartBannerTop, AdPosition::Top,
     "smart_banner"},
    {"showAdmobSmartBannerBottom", &AdsManager::showAdmobSmartBannerBottom, AdPosition::Bottom,
     "smart_banner"},
};

// Returns the ad unit ids of the banner requests in the order they were made, which the id
// rotation test depends on.
std::vector<std::string> banner_units(const GameFixture& f) {
    std::vector<std::string> out;
    for (const auto& r : f.requests(AdFormat::Banner)) out.push_back(r.ad_unit_id);
    return out;
}

}  // namespace

// Every operation gets a fresh fixture, so the single visible banner can only be the one it
// created. No InitializeAdmob call comes first: a banner show sends its own request.
TEST(BannerPlacement, EachShowOperationCreatesItsKindAtItsPosition) {
    for (const auto& s : kShowOps) {
        SCOPED_TRACE(s.name);
        GameFixture f;
        AdsManager& m = f.load_ad_manager();
        (m.*s.op)();
        // Half a second is enough for the load to complete. Before that the view exists but is not
        // yet on screen.
        f.world.run_for(0.5);
        const auto shown = f.sdk->visible_banners();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].position, s.position);
        EXPECT_EQ(shown[0].size_name, s.size);
    }
}

// All views are put on screen together, then each hide operation must take off exactly the handles
// listed for its position and leave the rest alone.
TEST(BannerPlacement, HideOperationsCoverEveryHandleAtTheirPosition) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    for (const auto& s : kShowOps) (m.*s.op)();
    f.world.run_for(0.5);
    // All the operations are on screen at once, so no two of them share a view. The later checks
    // need this, since a shared view would be hidden by one case and missed by another.
    ASSERT_EQ(f.sdk->visible_banners().size(), std::size(kShowOps));

    const struct {
        const char* name;
        Op hide;
        // The rows this operation must hide. Top and bottom have five kinds each. The corners have
        // no full-width adaptive or smart banner and the centre has no custom-width or smart one,
        // which leaves three each.
        std::vector<AdsManager::BannerRow> hidden;
    } cases[] = {
        {"hideAdmobTopBanner",
         &AdsManager::hideAdmobTopBanner,
         {AdsManager::kBannerTop, AdsManager::kRectangleTop, AdsManager::kFullAdaptiveTop,
          AdsManager::kCustomWidthAdaptiveTop, AdsManager::kSmartTop}},
        {"hideAdmobBottomBanner",
         &AdsManager::hideAdmobBottomBanner,
         {AdsManager::kBannerBottom, AdsManager::kRectangleBottom, AdsManager::kFullAdaptiveBottom,
          AdsManager::kCustomWidthAdaptiveBottom, AdsManager::kSmartBottom}},
        {"hideAdmobTopLeftBanner",
         &AdsManager::hideAdmobTopLeftBanner,
         {AdsManager::kBannerTopLeft, AdsManager::kRectangleTopLeft,
          AdsManager::kCustomWidthAdaptiveTopLeft}},
        {"hideAdmobTopRightBanner",
         &AdsManager::hideAdmobTopRightBanner,
         {AdsManager::kBannerTopRight, AdsManager::kRectangleTopRight,
          AdsManager::kCustomWidthAdaptiveTopRight}},
        {"hideAdmobBottomLeftBanner",
         &AdsManager::hideAdmobBottomLeftBanner,
         {AdsManager::kBannerBottomLeft, AdsManager::kRectangleBottomLeft,
          AdsManager::kCustomWidthAdaptiveBottomLeft}},
        {"hideAdmobBottomRightBanner",
         &AdsManager::hideAdmobBottomRightBanner,
         {AdsManager::kBannerBottomRight, AdsManager::kRectangleBottomRight,
          AdsManager::kCustomWidthAdaptiveBottomRight}},
        {"hideAdmobCenterBanner",
         &AdsManager::hideAdmobCenterBanner,
         {AdsManager::kBannerCenter, AdsManager::kRectangleCenter,
          AdsManager::kFullAdaptiveCentre}},
    };
    std::size_t covered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& s : kShowOps) (m.*s.op)();  // all on screen again, no new view
        (m.*c.hide)();
        const std::set<AdsManager::BannerRow> hidden(c.hidden.begin(), c.hidden.end());
        // The loop visits every row, not just the hidden ones, so an operation that hides too much
        // fails as surely as one that hides too little.
        for (std::size_t r = 0; r < AdsManager::kBannerRowCount; ++r) {
            const auto row = static_cast<AdsManager::BannerRow>(r);
            const auto& b = m.banner(row);
            EXPECT_EQ(b.Showing, !hidden.count(row)) << "row " << row;
            EXPECT_TRUE(b.Loaded) << "hiding keeps Loaded, row " << row;
            // The view is dereferenced for every row, so a new BannerRow needs a show operation in
            // kShowOps as well as a place in one of the cases. Flag and screen agree here because
            // all loads finished before the hide.
            EXPECT_EQ(b.view->is_visible(), b.Showing) << "row " << row;
        }
        covered += hidden.size();
    }
    // The cases add up to 5 + 5 + 5 × 3 = 25 rows, none listed twice. A row added without a hide
    // operation to cover it breaks this sum.
    EXPECT_EQ(covered, std::size_t{AdsManager::kBannerRowCount});
    EXPECT_EQ(f.requests(AdFormat::Banner).size(), std::size(kShowOps))
        << "showing a loaded view again sends no request";

    m.hideAllAdmobBanners();
    EXPECT_TRUE(f.sdk->visible_banners().empty());
}

// With three ids and four shows the index runs 0, 1, 2 and back to 0, leaving 1 for the next show.
// The empty second entry yields the test id but still uses up its turn. With an empty list or test
// ads on, the index does not move from 0.
TEST(BannerPlacement, BannerIdsAreUsedInTurnWithWrapAroundAndTestIdFallbacks) {
    const std::string test_id(test_units::kBanner);
    const struct {
        const char* name;
        std::vector<std::string> ids;
        bool test_ads;
        // One expected unit for each of the four show calls below, in call order, followed by the
        // value the index must be left with.
        std::vector<std::string> expected;
        int banner_inc_after;
    } cases[] = {
        {"in turn",
         {banner_id(0), "", banner_id(2)},
         false,
         {banner_id(0), test_id, banner_id(2), banner_id(0)},
         1},
        {"empty list", {}, false, {test_id, test_id, test_id, test_id}, 0},
        {"test ads", {banner_id(0), banner_id(1)}, true, {test_id, test_id, test_id, test_id}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        auto settings = test_settings();
        settings.admobBannerIds = c.ids;
        settings.ShowTestAds = c.test_ads;
        AdsManager& m = f.load_ad_manager(settings);
        // Every kind and position shares the one index.
        m.showAdmobAdpativeBannerTop();
        m.showAdMobRectangleBannerBottomLeft();
        m.showAdMobBannerCenter();
        m.showAdmobSmartBannerBottom();
        // No time has run since the shows: a banner request is recorded, and its id chosen, in the
        // show call itself.
        EXPECT_EQ(banner_units(f), c.expected);
        EXPECT_EQ(m.bannerInc, c.banner_inc_after);
    }
}

// Reuse depends on Loaded. While the first load is pending the flag is still false, so a second
// show destroys the waiting view, takes the next id and starts again.
TEST(BannerPlacement, ASecondShowBeforeTheLoadCompletesReplacesTheView) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    m.showAdmobAdpativeBannerTop();
    // This copy of the handle outlives the manager's own, so the old view can still be asked below
    // whether it was destroyed.
    const auto first = m.banner(AdsManager::kFullAdaptiveTop).view;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ad_unit_id(), banner_id(0));
    EXPECT_FALSE(m.banner(AdsManager::kFullAdaptiveTop).Showing) << "Showing waits for the load";
    m.showAdmobAdpativeBannerTop();
    EXPECT_TRUE(first->is_destroyed());
    ASSERT_NE(m.banner(AdsManager::kFullAdaptiveTop).view, first);
    EXPECT_EQ(m.banner(AdsManager::kFullAdaptiveTop).view->ad_unit_id(), banner_id(1));
    f.world.run_for(0.5);
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Loaded);
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Showing);
    // Only the replacement reaches the screen. The destroyed view must not turn up later when its
    // load would have finished.
    EXPECT_EQ(f.sdk->visible_banners().size(), 1u);
}

// The counterpart of the case above: once Loaded is true, hiding clears only Showing, and the next
// show makes the same view visible. The request count stays at one and no id is used up.
TEST(BannerPlacement, HideThenShowShowsTheSameViewWithoutARequest) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    m.showAdmobAdpativeBannerTop();
    f.world.run_for(0.5);
    const auto view = m.banner(AdsManager::kFullAdaptiveTop).view;
    m.hideAdmobTopBanner();
    EXPECT_FALSE(m.banner(AdsManager::kFullAdaptiveTop).Showing);
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Loaded);
    EXPECT_TRUE(f.sdk->visible_banners().empty());
    m.showAdmobAdpativeBannerTop();
    EXPECT_EQ(m.banner(AdsManager::kFullAdaptiveTop).view, view);
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Showing);
    EXPECT_EQ(f.sdk->visible_banners().size(), 1u);
    EXPECT_EQ(f.requests(AdFormat::Banner).size(), 1u);
}

TEST(BannerPlacement, ALoadThatCompletesAfterAHideSetsShowingAgain) {
    GameFixture f;
    AdsManager& m = f.load_ad_manager();
    m.showAdMobRectangleBannerBottomLeft();
    // The hide has to come before any time runs, so that it reaches the view while its load is
    // still pending.
    m.hideAdmobBottomLeftBanner();
    f.world.run_for(0.5);
    // Kept from the game: the load event sets Showing although a screen hid the
    // banner; the view itself stays hidden, so the flag and the screen disagree
    // until the next show or hide.
    EXPECT_TRUE(m.banner(AdsManager::kRectangleBottomLeft).Showing);
    EXPECT_TRUE(f.sdk->visible_banners().empty());
}

TEST(BannerPlacement, AFailedLoadClearsTheFlagsAndTheNextShowTriesTheNextId) {
    auto network = test_network();
    // A fill of zero means requests for this one unit are never answered with an ad. The other ids
    // keep the network's usual behaviour, so the second show can succeed.
    network.units[banner_id(0)].fill = 0.0;
    GameFixture f(network);
    AdsManager& m = f.load_ad_manager();
    m.showAdmobAdpativeBannerTop();
    f.world.run_for(0.5);
    // The row keeps the failed view after the load error. With Loaded false, the next show treats
    // it like a pending one: it destroys the view and moves on from id 0 to id 1.
    const auto failed = m.banner(AdsManager::kFullAdaptiveTop).view;
    EXPECT_FALSE(m.banner(AdsManager::kFullAdaptiveTop).Loaded);
    EXPECT_FALSE(m.banner(AdsManager::kFullAdaptiveTop).Showing);
    m.showAdmobAdpativeBannerTop();
    EXPECT_TRUE(failed->is_destroyed());
    f.world.run_for(0.5);
    EXPECT_EQ(m.banner(AdsManager::kFullAdaptiveTop).view->ad_unit_id(), banner_id(1));
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Showing);
}

// Two banners are loaded and one is hidden, so both have Loaded set but only the top one has
// Showing. That flag alone must decide which of them returns.
TEST(BannerPlacement, AfterAnAppOpenAdOnlyTheBannersThatWereShowingComeBack) {
    GameFixture f;
    auto settings = test_settings();
    settings.showAppOpenAd = true;
    // The fully initialised manager is needed here, as it already holds an app-open ad that the
    // resume can show.
    AdsManager& m = f.initialised_ad_manager(settings);
    m.showAdmobAdpativeBannerTop();
    m.showAdMobRectangleBannerBottomLeft();
    f.world.run_for(0.5);
    m.hideAdmobBottomLeftBanner();
    ASSERT_EQ(f.sdk->visible_banners().size(), 1u);

    f.background_and_back();
    // The app-open check runs 0.15 s after the resume, and the extra frame lets the ad appear.
    f.world.run_for(0.15 + kFrame);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    EXPECT_TRUE(f.sdk->visible_banners().empty()) << "banners are taken off for the app-open ad";
    // Taking the banners off for the ad goes past the flags on purpose of the later restore:
    // Showing is the record that is read when the ad closes, so clearing it here would lose the
    // banner.
    EXPECT_TRUE(m.banner(AdsManager::kFullAdaptiveTop).Showing) << "the flags are not changed";

    f.run_until_ad_closed();
    const auto shown = f.sdk->visible_banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, AdPosition::Top);
    EXPECT_FALSE(m.banner(AdsManager::kRectangleBottomLeft).Showing);
    // Loaded survives as well, so a later show of the rectangle can reuse its view without a
    // request.
    EXPECT_TRUE(m.banner(AdsManager::kRectangleBottomLeft).Loaded);
}

// At 512 MB with the gate on, no show operation could create a view, so the row's handle is empty.
// Hiding must still clear the flag, both without a view and on a gated device.
TEST(BannerPlacement, HidingNeedsNoViewAndIsNotGated) {
    GameFixture f;
    f.world.app().set_system_memory_mb(512);
    auto settings = test_settings();
    settings.StopShowingAdsOnLowEndDevices = true;
    AdsManager& m = f.load_ad_manager(settings);
    // Set by hand, since no gated call could bring the row into this state.
    m.banner(AdsManager::kBannerTop).Showing = true;
    m.hideAllAdmobBanners();
    EXPECT_FALSE(m.banner(AdsManager::kBannerTop).Showing);
}
