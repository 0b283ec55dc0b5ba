// The test ads' own buttons take the keyboard's and gamepad's focus while they
// show, and a key's press on one answers it as a click would.

#include <gtest/gtest.h>

#include "ads_sdk/sdk_fixture.h"
#include "desktop_ads/ad_overlay.h"

using ads_sdk_test::quick_network;
using ads_sdk_test::SdkFixture;

namespace {

// Both tests bring up an ad screen through the SDK fixture, list the overlay's focusable controls,
// press one by name and check what the SDK shows afterwards. A press takes two calls:
// press_control tells whether that control is there to be pressed, and the outcome is read only
// after apply has run with the same world.
constexpr engine::Vec2 kWindow{1280, 720};

std::vector<std::string> names(const std::vector<desktop::OverlayControl>& controls) {
    std::vector<std::string> out;
    for (const auto& c : controls) out.push_back(c.name);
    return out;
}

}  // namespace

TEST(AdOverlayFocus, TheConsentFormsAnswersTakeTheFocusAndAPressAnswersIt) {
    auto config = quick_network();
    config.consent.required = true;
    // At -1 the form is still up after the five seconds run below, so the press is what answers
    // it.
    config.consent.answer_after = -1;
    SdkFixture f(config);
    desktop_ads::AdOverlay overlay;
    EXPECT_TRUE(overlay.focus_controls(f.world, kWindow).empty()) << "nothing shows yet";
    EXPECT_FALSE(overlay.press_control(f.world, "@consent-accept"));

    f.sdk->consent_information().update({}, [&](auto) {
        ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk, [](auto) {});
    });
    f.world.run_for(5.0);
    ASSERT_TRUE(f.sdk->consent_form_showing());
    // The vectors compare in order, so accept listed after refuse would fail too.
    EXPECT_EQ(names(overlay.focus_controls(f.world, kWindow)),
              (std::vector<std::string>{"@consent-accept", "@consent-refuse"}))
        << "Consent first: where the focus starts";
    EXPECT_FALSE(overlay.press_control(f.world, "@ad-close")) << "no ad is up";
    EXPECT_TRUE(overlay.press_control(f.world, "@consent-refuse"));
    overlay.apply(f.world);
    EXPECT_EQ(overlay.clicked(), "@consent-refuse");
    // The form's closing and the stored status are checked one frame after apply.
    f.world.step(1.0 / 60);
    EXPECT_FALSE(f.sdk->consent_form_showing());
    EXPECT_EQ(f.sdk->consent_information().consent_status(), ads_sdk::ConsentStatus::Refused);
}

TEST(AdOverlayFocus, AFullScreenAdsCloseButtonIsTheOnlyControlAndAPressClosesIt) {
    SdkFixture f;
    auto ad = f.loaded_interstitial();
    ASSERT_TRUE(ad);
    ad->show();
    f.world.step(1.0 / 60);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    desktop_ads::AdOverlay overlay;
    EXPECT_EQ(names(overlay.focus_controls(f.world, kWindow)),
              std::vector<std::string>{"@ad-close"});
    EXPECT_TRUE(overlay.press_control(f.world, "@ad-close"));
    overlay.apply(f.world);
    EXPECT_EQ(overlay.clicked(), "@ad-close");
    // No step runs in between: the ad must be gone as soon as apply returns.
    EXPECT_FALSE(f.sdk->full_screen_ad());
}
