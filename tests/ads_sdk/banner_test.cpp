// Banner views: drawn only while loaded and visible, only the latest load of a
// view answers, and loads never change visibility.

#include "sdk_fixture.h"

using ads_sdk::AdPosition;
using ads_sdk::AdSize;
using ads_sdk_test::SdkFixture;

namespace {
// These tests drive a banner view through load, hide, show, destroy and release, and compare the
// SDK's list of visible banners with what each step should leave on screen. Load answers come only
// while the fixture's world runs, so a test asks first, advances the clock, then checks. The
// helper's caller holds the view, and letting go of it takes the banner down. The size table needs
// no SDK: it resolves sizes against plain screen dimensions.
std::shared_ptr<ads_sdk::BannerView> banner(SdkFixture& f, AdSize size = AdSize::banner(),
                                            AdPosition position = AdPosition::Bottom) {
    return ads_sdk::BannerView::create(*f.sdk, std::string(ads_sdk::test_units::kBanner), size,
                                       position);
}
}  // namespace

TEST(AdsSdkBanner, DrawnOnlyWhileLoadedVisibleAndNotDestroyed) {
    SdkFixture f;
    auto view = banner(f, AdSize::medium_rectangle(), AdPosition::BottomLeft);
    int loaded = 0;
    view->on_loaded = [&] { ++loaded; };
    view->load_ad({});
    EXPECT_TRUE(f.sdk->visible_banners().empty()) << "no content before the load answers";
    f.world.run_for(0.2);
    ASSERT_EQ(loaded, 1);
    const auto shown = f.sdk->visible_banners();
    // Stops the test here if nothing is shown, since the next lines index the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(shown[0].width_dp, 300);
    EXPECT_EQ(shown[0].height_dp, 250);

    view->hide();
    EXPECT_TRUE(f.sdk->visible_banners().empty());
    view->show();
    EXPECT_EQ(f.sdk->visible_banners().size(), 1u);

    // Leaves a load in flight when the view is destroyed. The first load was answered within 0.2
    // s, so the 0.5 s run gives this one time to answer, and a count still at 1 shows it was
    // dropped.
    view->load_ad({});
    view->destroy();
    f.world.run_for(0.5);
    EXPECT_TRUE(f.sdk->visible_banners().empty());
    EXPECT_EQ(loaded, 1) << "a destroyed view raises no event";
    view->show();
    EXPECT_TRUE(f.sdk->visible_banners().empty()) << "a destroyed view never comes back";
}

TEST(AdsSdkBanner, OnlyTheLatestLoadOfAViewIsAnswered) {
    SdkFixture f;
    auto view = banner(f);
    int answers = 0;
    view->on_loaded = [&] { ++answers; };
    view->load_ad({});
    // Replaces the first load before it can answer. Both still count as requests, but only one
    // answer arrives.
    view->load_ad({});
    f.world.run_for(0.5);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(f.sdk->requests().size(), 2u);
}

TEST(AdsSdkBanner, ALoadThatCompletesAfterHideLeavesTheViewHidden) {
    SdkFixture f;
    auto view = banner(f);
    view->load_ad({});
    // Hides while the load is pending: the content still arrives, so is_loaded() turns true
    // without anything being drawn.
    view->hide();
    f.world.run_for(0.5);
    EXPECT_TRUE(view->is_loaded());
    EXPECT_TRUE(f.sdk->visible_banners().empty());
}

TEST(AdsSdkBanner, ADroppedViewLeavesTheScreen) {
    SdkFixture f;
    auto view = banner(f);
    view->load_ad({});
    f.world.run_for(0.5);
    ASSERT_EQ(f.sdk->visible_banners().size(), 1u);
    view.reset();
    EXPECT_TRUE(f.sdk->visible_banners().empty());
}

TEST(AdSize, SizesResolveAgainstTheScreen) {
    const ads_sdk::ScreenSize portrait{411, 891};
    const ads_sdk::ScreenSize landscape{891, 411};
    // Requested widths are capped by the screen: an adaptive 500 dp on the 411 dp portrait screen
    // gives 411x62, just like full width, while 300 stays 300. The smart banner's height also
    // depends on the screen: 90 at 411x891, 50 at 360x640.
    const struct {
        AdSize size;
        ads_sdk::ScreenSize screen;
        int width;
        int height;
    } cases[] = {
        {AdSize::banner(), portrait, 320, 50},
        {AdSize::medium_rectangle(), portrait, 300, 250},
        {AdSize::leaderboard(), portrait, 411, 90},  // never wider than the screen
        {AdSize::smart_banner(), portrait, 411, 90},
        {AdSize::smart_banner(), {360, 640}, 360, 50},
        {AdSize::current_orientation_anchored_adaptive(AdSize::kFullWidth), portrait, 411, 62},
        {AdSize::current_orientation_anchored_adaptive(AdSize::kFullWidth), landscape, 891, 89},
        {AdSize::current_orientation_anchored_adaptive(500), portrait, 411, 62},
        {AdSize::current_orientation_anchored_adaptive(300), portrait, 300, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.name() + " on " + std::to_string(c.screen.width_dp) + "x" +
                     std::to_string(c.screen.height_dp));
        const auto r = c.size.resolve(c.screen);
        EXPECT_EQ(r.width_dp, c.width);
        EXPECT_EQ(r.height_dp, c.height);
    }
}
