// Full-screen ads behave as on a phone: showing pauses the app, the ad stays up
// until it is closed (or, headless, until its time is up), closing resumes the
// app before the game hears "closed", and an ad shows once.

#include <optional>
#include <string>

#include "sdk_fixture.h"

using ads_sdk::AdErrorCode;
using ads_sdk_test::journal_events;
using ads_sdk_test::kFrame;
using ads_sdk_test::quick_network;
using ads_sdk_test::SdkFixture;
using Journal = std::vector<std::string>;

TEST(AdsSdkFullScreen, ShowPausesTheAppAndCloseResumesItBeforeTheClosedEvent) {
    auto config = quick_network();
    // Zero turns the timed close off: the ad stays until close_full_screen(), and seconds_left
    // stays empty.
    config.full_screen.auto_close_after = 0;
    SdkFixture f(config);
    auto ad = f.loaded_interstitial();
    ASSERT_TRUE(ad && ad->can_show_ad());
    journal_events(*ad, f.journal);

    ad->show();
    // Events are delivered on a running frame, so a step has to come between show() and the look
    // at the journal.
    f.world.step(kFrame);
    EXPECT_EQ(f.journal, (Journal{"paused", "opened", "impression"}));
    EXPECT_TRUE(f.world.app_paused());
    const auto shown = f.sdk->full_screen_ad();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->format, ads_sdk::AdFormat::Interstitial);
    EXPECT_EQ(shown->ad_unit_id, ads_sdk::test_units::kInterstitial);

    // The two readings are compared exactly: a stopped clock adds nothing, so there is no rounding
    // to allow for.
    const double game_time = f.world.time().time();
    f.world.run_for(30.0);
    EXPECT_EQ(f.world.time().time(), game_time) << "no game frame runs behind the ad";
    EXPECT_TRUE(f.sdk->full_screen_ad()) << "without auto-close the ad waits for its close";
    EXPECT_FALSE(f.sdk->full_screen_ad()->seconds_left);

    // The first close takes effect at once: the second call, made before another frame runs,
    // already finds nothing to close.
    EXPECT_TRUE(f.sdk->close_full_screen());
    EXPECT_FALSE(f.sdk->close_full_screen());
    f.world.step(kFrame);
    // The whole journal is compared, so a doubled or extra event fails the test as much as a wrong
    // order does.
    EXPECT_EQ(f.journal, (Journal{"paused", "opened", "impression", "resumed", "closed"}));
    EXPECT_FALSE(f.world.app_paused());
    EXPECT_FALSE(ad->can_show_ad()) << "an ad shows once";
    ASSERT_EQ(f.sdk->impressions().size(), 1u);
}

TEST(AdsSdkFullScreen, HeadlessAdClosesItselfAfterTheConfiguredUnscaledTime) {
    SdkFixture f;  // auto-close after 2 s
    auto ad = f.loaded_interstitial();
    journal_events(*ad, f.journal);
    ad->show();
    f.world.step(kFrame);
    // The app is paused all this while, so the countdown has to run on a clock that the pause does
    // not stop.
    f.world.run_for(1.5);
    ASSERT_TRUE(f.sdk->full_screen_ad());
    // 1.5 s of a 2 s ad leave about 0.5 s. The tolerance of two frames covers where in a frame the
    // countdown begins and is read.
    EXPECT_NEAR(*f.sdk->full_screen_ad()->seconds_left, 0.5, 2 * kFrame);
    // The extra frame carries the run past the 2 s limit instead of ending right on it, where the
    // close could fall on either side.
    f.world.run_for(0.5 + kFrame);
    EXPECT_FALSE(f.sdk->full_screen_ad());
    EXPECT_FALSE(f.world.app_paused());
    // Only the last event is checked here; the full order is pinned by the test above.
    EXPECT_EQ(f.journal.back(), "closed");
}

// Each case brings the fixture into a state in which show() has to refuse, then expects that
// state's own error code and no impression.
TEST(AdsSdkFullScreen, ShowThatCannotPutTheAdUpFailsWithoutPausing) {
    struct Case {
        const char* name;
        AdErrorCode expected;
        std::function<void(SdkFixture&, ads_sdk::InterstitialAd&)> prepare;
    };
    // In the "another ad is up" case the other ad's show() comes right before this one's with no
    // frame between, so the later request has to lose even though the first has not had a frame
    // yet. The expired case lets 3601 s pass after loading.
    const Case cases[] = {
        {"shown before", AdErrorCode::AdAlreadyShown,
         [](SdkFixture& f, ads_sdk::InterstitialAd& ad) {
             ad.show();
             f.world.step(kFrame);
             f.sdk->close_full_screen();
             f.world.step(kFrame);
         }},
        {"expired", AdErrorCode::AdExpired,
         [](SdkFixture& f, ads_sdk::InterstitialAd&) { f.world.run_for(3601.0, 1.0); }},
        {"another ad is up", AdErrorCode::AnotherAdShowing,
         [](SdkFixture& f, ads_sdk::InterstitialAd&) { f.loaded_interstitial()->show(); }},
        {"app in the background", AdErrorCode::AppNotInForeground,
         [](SdkFixture& f, ads_sdk::InterstitialAd&) { f.world.set_app_paused(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = quick_network();
        config.full_screen.auto_close_after = 0;
        // A new fixture per case, so that an ad left up, a paused app or hours on the clock do not
        // carry over into the next one.
        SdkFixture f(config);
        auto ad = f.loaded_interstitial();
        // Empty until a failure is reported. A plain code would start with some value, and a show
        // that reported nothing could then pass for a failure.
        std::optional<AdErrorCode> failed;
        bool impression = false;
        // Runs before the handlers are set: in the "shown before" case the first show raises an
        // impression of its own, which must not be counted against the second.
        c.prepare(f, *ad);
        ad->on_failed_to_show = [&](const ads_sdk::AdError& e) { failed = e.code; };
        ad->on_impression = [&] { impression = true; };
        // In the background case the app is still paused at this call but runs again when the
        // answer arrives, so the refusal must rest on the state at the time of the call.
        ad->show();
        f.world.set_app_paused(false);  // answers are delivered on a running frame
        f.world.step(kFrame);
        EXPECT_EQ(failed, c.expected);
        EXPECT_FALSE(impression);
    }
}

TEST(AdsSdkFullScreen, InjectedShowErrorFailsTheShow) {
    auto config = quick_network();
    ads_sdk::InjectedError e;
    e.operation = ads_sdk::InjectedOperation::Show;
    e.code = AdErrorCode::InternalError;
    // The error is used up after one show, which is as many as this test makes.
    e.times = 1;
    config.errors.push_back(e);
    SdkFixture f(config);
    auto first = f.loaded_interstitial();
    journal_events(*first, f.journal);
    first->show();
    f.world.step(kFrame);
    // The journal writes the error code as a number, and InternalError is 0. Nothing stands beside
    // it, so the app was not paused even for a moment.
    EXPECT_EQ(f.journal, (Journal{"failed:0"}));
    EXPECT_FALSE(f.world.app_paused());
}

TEST(AdsSdkFullScreen, DestroyedAdRaisesNoEvents) {
    SdkFixture f;
    auto ad = f.loaded_interstitial();
    journal_events(*ad, f.journal);
    ad->show();
    // No frame has run since show(), so none of its events are out yet, and they have to be
    // dropped together with the ad.
    ad->destroy();
    // Longer than the 2 s after which an ad closes itself, so a late "opened" or "closed" would
    // have had time to turn up.
    f.world.run_for(3.0);
    // An empty journal also rules out a short pause and resume, which the check of the final state
    // below would miss.
    EXPECT_EQ(f.journal, Journal{});
    EXPECT_FALSE(f.world.app_paused());
    EXPECT_FALSE(ad->can_show_ad());
}

// The SDK grants what the network's configuration names: the unit's own reward,
// else the network's.
TEST(AdsSdkFullScreen, TheRewardIsTheUnitsOrElseTheNetworks) {
    const std::string own_unit = "ca-app-pub-1/77";
    auto config = quick_network();
    config.full_screen.reward = {"points", 2};
    // Only this unit is given a reward here; the rewarded test unit has to fall back to the
    // network's 2 points.
    config.units[own_unit].reward = ads_sdk::Reward{"gems", 5};
    const struct {
        std::string unit;
        ads_sdk::Reward expected;
    } cases[] = {{own_unit, {"gems", 5}},
                 {std::string(ads_sdk::test_units::kRewarded), {"points", 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        SdkFixture f(config);
        std::shared_ptr<ads_sdk::RewardedAd> ad;
        ads_sdk::RewardedAd::load(*f.sdk, c.unit, {}, [&](auto loaded, auto) { ad = loaded; });
        // The ad arrives through the load callback once the network has answered, so the world has
        // to run before it can be used.
        f.world.run_for(0.5);
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->reward().type, c.expected.type) << "announced before the show";
        std::optional<ads_sdk::Reward> granted;
        ad->show([&](const ads_sdk::Reward& r) { granted = r; });
        f.world.run_for(2.5);  // closes by itself after 2 s, earned after 1 s
        ASSERT_TRUE(granted);
        EXPECT_EQ(granted->type, c.expected.type);
        EXPECT_EQ(granted->amount, c.expected.amount);
    }
}

TEST(AdsSdkFullScreen, RewardComesBeforeClosedOnlyWhenWatchedLongEnough) {
    // Half a second to either side of the 1 s threshold, far more than the one frame stepped
    // before the wait: 0.5 s falls short and 1.5 s is enough.
    for (const double watched : {0.5, 1.5}) {
        SCOPED_TRACE(watched);
        auto config = quick_network();
        // With no timed close, the time watched is set by the loop's value alone.
        config.full_screen.auto_close_after = 0;
        SdkFixture f(config);  // reward after 1 s
        std::shared_ptr<ads_sdk::RewardedAd> ad;
        ads_sdk::RewardedAd::load(*f.sdk, ads_sdk::test_units::kRewarded, {},
                                  [&](auto loaded, auto) { ad = loaded; });
        f.world.run_for(0.5);
        ASSERT_TRUE(ad);
        journal_events(*ad, f.journal);
        ad->show([&f](const ads_sdk::Reward&) { f.journal.push_back("reward"); });
        f.world.step(kFrame);
        f.world.run_for(watched);
        f.sdk->close_full_screen();
        f.world.step(kFrame);
        // The reward stands between "resumed" and "closed": the threshold is passed while the ad
        // is up, but the game hears of it only once the app runs again.
        const Journal earned{"paused", "opened", "impression", "resumed", "reward", "closed"};
        const Journal not_earned{"paused", "opened", "impression", "resumed", "closed"};
        EXPECT_EQ(f.journal, watched > 1.0 ? earned : not_earned);
    }
}

// Frequency capping: after a unit's ad came up, that unit has no ad ready until
// its cap has passed on the SDK's unscaled clock; other units and rewarded ads
// are not held back.
TEST(AdsSdkFullScreen, FrequencyCapHoldsEachUnitsNextAdUntilItsTimeHasPassed) {
    namespace t = ads_sdk::test_units;
    const std::string own_cap = "ca-app-pub-1/own-cap";
    struct Case {
        const char* what;
        std::string first_unit;
        std::string next_unit;
        bool rewarded;
        double wait;  // after the first ad closed
        bool ready;
    };
    // The cap counts from when the first ad came up, and that ad stays up for 2 s. So a wait of
    // 58.1 s makes 60.1 s, just past the cap of 60, and 18.1 s makes 20.1 s, just past the unit's
    // own 20. Waits of 50 s and 10 s make 52 s and 12 s, both too short.
    const Case cases[] = {
        {"same unit, inside the cap", std::string(t::kInterstitial), std::string(t::kInterstitial),
         false, 50.0, false},
        {"same unit, cap passed", std::string(t::kInterstitial), std::string(t::kInterstitial),
         false, 58.1, true},
        {"another unit", std::string(t::kInterstitial), std::string(t::kAppOpen), false, 0.5, true},
        {"a unit's own cap", own_cap, own_cap, false, 10.0, false},
        {"a unit's own cap passed", own_cap, own_cap, false, 18.1, true},
        {"rewarded: the player asked", std::string(t::kRewarded), std::string(t::kRewarded), true,
         0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = quick_network();  // ads close themselves after 2 s
        config.frequency_cap = 60;
        // Shorter than the network's 60, so being ready after 20.1 s can only come from the unit's
        // own cap.
        config.units[own_cap].frequency_cap = 20;
        // This id is not one of the test units, so its format is stated, matching the interstitial
        // that show_one loads for it.
        config.units[own_cap].format = ads_sdk::AdFormat::Interstitial;
        SdkFixture f(config);
        // Loads an ad and shows it only if can_show_ad() agrees, as a game would. The ad is
        // returned either way, so a non-null result says that it loaded, not that it came up.
        const auto show_one =
            [&](const std::string& unit) -> std::shared_ptr<ads_sdk::FullScreenAd> {
            if (c.rewarded) {
                auto ad = f.loaded<ads_sdk::RewardedAd>(unit);
                if (ad && ad->can_show_ad()) ad->show(nullptr);
                return ad;
            }
            if (unit == t::kAppOpen) {
                auto ad = f.loaded<ads_sdk::AppOpenAd>(unit);
                if (ad && ad->can_show_ad()) ad->show();
                return ad;
            }
            auto ad = f.loaded_interstitial(unit);
            if (ad && ad->can_show_ad()) ad->show();
            return ad;
        };
        ASSERT_TRUE(show_one(c.first_unit));
        f.world.step(kFrame);
        // Without a first ad on screen no cap would have started, and the rest of the case would
        // prove nothing.
        ASSERT_TRUE(f.world.app_paused());
        // Ends as soon as the ad has closed itself, so that c.wait counts from the close. The
        // limit of 5 s makes an ad that stays up fail the test instead of hanging it.
        ASSERT_TRUE(f.world.run_until([&] { return !f.sdk->full_screen_ad(); }, 5.0));
        // Game time frozen counts too: the network's clock is not the game's.
        f.world.time().set_time_scale(0);
        f.world.run_for(c.wait);
        const auto next = show_one(c.next_unit);
        // Holds for the capped cases too: the cap keeps an ad from being shown, not from being
        // loaded.
        ASSERT_TRUE(next);
        f.world.step(kFrame);
        EXPECT_EQ(f.sdk->impressions().size(), c.ready ? 2u : 1u);
        EXPECT_EQ(f.world.app_paused(), c.ready) << "a capped show puts nothing up";
    }
}

TEST(AdsSdkFullScreen, ShowInsideTheCapFailsAsNoFillAndTheAdServesOnceItPasses) {
    auto config = quick_network();
    config.frequency_cap = 30;
    SdkFixture f(config);
    auto first = f.loaded_interstitial();
    auto second = f.loaded_interstitial();
    ASSERT_TRUE(first && second);
    first->show();
    f.world.step(kFrame);
    ASSERT_TRUE(f.world.app_paused());
    EXPECT_FALSE(second->can_show_ad()) << "loaded before the first came up, capped all the same";
    // The app resuming is the sign that the first ad has closed; about 2 s of the 30 s cap have
    // gone by then.
    ASSERT_TRUE(f.world.run_until([&] { return !f.world.app_paused(); }, 5.0));

    // A journal of its own, so that the pause and resume around the first ad stay out of the
    // comparison.
    Journal events;
    journal_events(*second, events);
    second->show();  // a caller that did not ask can_show_ad()
    f.world.step(kFrame);
    EXPECT_EQ(events, (Journal{"failed:" + std::to_string(static_cast<int>(AdErrorCode::NoFill))}));
    EXPECT_FALSE(f.world.app_paused());

    // Together with the roughly 2 s the first ad was up, this makes about 32 s since it appeared,
    // past the cap of 30.
    f.world.run_for(30.0);
    EXPECT_TRUE(second->can_show_ad()) << "a capped ad is kept, not spent";
}
