// The Mode 1 level, through the real scene: the finish, the stop, the toll
// plaza, the introduction, the buttons and the rewards.

#include <gtest/gtest.h>

#include <string>

#include "content/controls.h"
#include "content/level_scene_kit.h"
#include "engine/animation/animator.h"
#include "engine/render/spot_light.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/player_bus_sim.h"
#include "game/services/saved_keys.h"
#include "mode1_fixture.h"

using content_test::kFrame;
using content_test::Mode1Fixture;

TEST(Mode1Level, FinishOpensTheCompletePanelFourteenSecondsLaterWithTheInterstitialAt13_5) {
    Mode1Fixture f(1);
    f.with_ads(0.1);
    f.load();
    f.until_driving();
    engine::Object& finish = f.in_level("Finish");
    f.level_root().child(0).set_active(true);  // as after boarding
    f.drive_into(finish);
    f.step_until_contact([&] { return !finish.active_self(); });
    const double touched = f.world.time().time();
    const std::size_t before = f.sdk->impressions().size();

    f.world.run_for(13.5 - kFrame / 2);
    EXPECT_EQ(f.sdk->impressions().size(), before);
    EXPECT_TRUE(f.g().Before_Loading->active_self());
    f.world.run_for(kFrame);
    f.world.run_for(0.2);  // the ad comes up on the next frame, pauses the app, closes
    EXPECT_EQ(f.sdk->impressions().size(), before + 1);
    EXPECT_FALSE(f.panel(1).active_self());
    f.world.run_until([&] { return f.panel(1).active_self(); }, 1.0, kFrame);
    EXPECT_NEAR(f.world.time().time() - touched, 14.0, 2 * kFrame + 0.2);
    EXPECT_EQ(f.world.time().time_scale(), 0.0f);
    EXPECT_FALSE(f.g().Before_Loading->active_self());
}

TEST(Mode1Level, FinishTimelineWithoutAdsIsExact) {
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    engine::Object& finish = f.in_level("Finish");
    f.level_root().child(0).set_active(true);
    f.drive_into(finish);
    f.step_until_contact([&] { return !finish.active_self(); });
    EXPECT_NEAR(f.body().drag(), PlayerBusSim::kHoldDrag, 1e-6);
    EXPECT_TRUE(f.bus().child(0).active_self());
    const engine::Object& arrived = *f.world.find_object("Arrived", true);
    f.world.run_for(14.0 - 2 * kFrame);
    EXPECT_FALSE(f.panel(1).active_self());
    EXPECT_TRUE(arrived.active_self());
    f.world.run_for(2 * kFrame);
    EXPECT_TRUE(f.panel(1).active_self());
    EXPECT_FALSE(arrived.active_self()) << "\"You have arrived!\" stays behind the result";
}

TEST(Mode1Level, StopHoldsTheBusAtTheStopPoseForTwelveSecondsThenReleases) {
    Mode1Fixture f(2);
    f.load();
    f.until_driving();
    f.body().set_drag(3.0f);  // whatever the scene gave it
    engine::Object& stop = f.in_level("Bus Stop");
    f.drive_into(stop);
    f.step_until_contact([&] { return !stop.active_self(); });
    const engine::Transform& hold = f.g().Pos_Bus_Pasngr_UP.at(2)->transform();
    EXPECT_NEAR(distance(f.bus().transform().position(), hold.position()), 0.0f, 0.05f);
    EXPECT_NEAR(f.body().drag(), 12.0f, 1e-6);
    EXPECT_TRUE(f.asset(1).active_self());
    f.world.run_for(12.0 - 2 * kFrame);
    EXPECT_NEAR(f.body().drag(), 12.0f, 1e-6);
    EXPECT_FALSE(f.level_root().child(0).active_self());
    f.world.run_for(2 * kFrame);
    EXPECT_NEAR(f.body().drag(), 0.01f, 1e-6);
    EXPECT_TRUE(f.level_root().child(0).active_self());
    EXPECT_TRUE(f.asset(6).active_self());
    // The bus barely moved while held: drag 12 keeps a 12 t bus in place.
    EXPECT_LT(distance(f.bus().transform().position(), hold.position()), 0.5f);
}

// The stop's handler hides the stop volume in its enter; the bus's boarding
// starter, a second component on the bus, must still hear that same enter.
TEST(Mode1Level, DrivingIntoTheStopOpensTheDoorAndSeatsThePassengersNineSecondsLater) {
    Mode1Fixture f(1, 2);
    f.load();
    f.until_driving();
    engine::Object& stop = f.in_level("Bus Stop");
    f.drive_into(stop);
    f.step_until_contact([&] { return !stop.active_self(); });
    auto& door = *f.g().Door_Bus.at(2)->get_component<engine::Animator>();
    EXPECT_TRUE(door.get_bool("open"));
    EXPECT_TRUE(f.g().PassengerUp.at(2)->active_self());
    EXPECT_FALSE(f.g().Passn_UP_Dummy.at(0)->active_self());
    EXPECT_FALSE(f.g().Char_Sit.at(2)->active_self());
    f.world.run_for(9.0 - 2 * kFrame);
    EXPECT_FALSE(f.g().Char_Sit.at(2)->active_self());
    f.world.run_for(2 * kFrame);
    EXPECT_TRUE(f.g().Char_Sit.at(2)->active_self());
    EXPECT_FALSE(door.get_bool("open"));
    EXPECT_TRUE(door.get_bool("doorclose"));
}

TEST(Mode1Level, TollPlazaHoldsForTwoPointThreeSecondsAndHidesItsTriggerOnlyAtRelease) {
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.level_root().child(0).set_active(true);
    engine::Object& plaza = f.in_level("Toll Plaza 1");
    f.drive_into(plaza);
    f.step_until_contact([&] { return f.body().drag() > 11.0f; });
    f.world.run_for(1.0);
    EXPECT_TRUE(f.asset(4).active_self());
    EXPECT_TRUE(plaza.active_self());
    f.world.run_for(1.3 - 2 * kFrame);
    EXPECT_TRUE(plaza.active_self());
    EXPECT_NEAR(f.body().drag(), 12.0f, 1e-6);
    f.world.run_for(2 * kFrame);
    EXPECT_FALSE(plaza.active_self());
    EXPECT_FALSE(f.asset(4).active_self());
    EXPECT_NEAR(f.body().drag(), 0.01f, 1e-6);
}

// A toll plaza counts only when the bus crosses it along the road, either way;
// across it (or at a steep angle) the bus is neither held nor charged.
TEST(Mode1Level, ATollPlazaCountsOnlyWhenCrossedAlongTheRoad) {
    struct Case {
        float yaw;    // the bus's heading off the plaza's forward, degrees
        float speed;  // m/s along the bus's heading
        bool counts;
    };
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.level_root().child(0).set_active(true);
    engine::Object& plaza = f.in_level("Toll Plaza 1");
    // Out of the way of a bus turned across the lane; their own test is the booths'.
    f.in_level("Toll Booths").set_active(false);
    // On the road before the plaza.
    const engine::Vec3 away = plaza.transform().position() - plaza.transform().forward() * 20.0f +
                              engine::Vec3{0, -0.9f, 0};
    for (const Case c :
         {Case{0, 6, true}, Case{180, 3, true}, Case{0, 0, true}, Case{30, 5, true},
          Case{90, 6, false}, Case{-90, 3, false}, Case{60, 5, false}, Case{90, 0, false}}) {
        SCOPED_TRACE(c.yaw);
        SCOPED_TRACE(c.speed);
        f.bus().transform().set_position(away);
        f.world.run_for(0.1, kFrame);  // out of the volume
        plaza.set_active(true);
        f.body().set_drag(PlayerBusSim::kDriveDrag);
        f.drive_into(plaza);
        const engine::Quat heading =
            plaza.transform().rotation() * engine::Quat::euler(0, c.yaw, 0);
        f.bus().transform().set_rotation(heading);
        f.body().set_velocity(heading.rotate({0, 0, c.speed}));
        f.world.run_for(1.1, kFrame);
        EXPECT_EQ(f.body().drag() > 11.0f, c.counts);
        EXPECT_EQ(f.asset(4).active_self(), c.counts);
        f.world.run_for(1.5, kFrame);  // a counted plaza lets the bus go, hiding itself
        EXPECT_EQ(plaza.active_self(), !c.counts);
        EXPECT_NEAR(f.body().drag(), PlayerBusSim::kDriveDrag, 1e-6);
    }
}

// The lights key and the HUD's one lights button switch the bus's headlights by
// the state they are in, however they were last switched; shown, they light the
// road, and the button's face is lit exactly while they are.
TEST(Mode1Level, TheLightsKeyAndButtonSwitchTheSameHeadlightsAndTheButtonShowsThem) {
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    engine::Object& lights = *f.g().HeadLights_Me.at(0);
    engine::Button* button = engine::find_button(f.world, std::string(content::kLightsButton));
    ASSERT_TRUE(button);
    const engine::Image& face = *button->get_component<engine::Image>();
    const auto key = [&] {
        f.world.input().set_button(std::string(content::controls::kLights), true);
        f.world.step(kFrame);
        f.world.input().set_button(std::string(content::controls::kLights), false);
        f.world.step(kFrame);
    };
    const auto click = [&] {
        ASSERT_TRUE(button->click());
        f.world.step(kFrame);
    };
    const auto lit = [&](bool on) {
        EXPECT_EQ(lights.active_self(), on);
        EXPECT_EQ(engine::SpotLight::in_play(f.world).size(), on ? 1u : 0u);
        EXPECT_EQ(face.color(), on ? content::palette::lit : content::palette::unchosen);
    };
    lit(false);
    key();
    lit(true);
    key();
    lit(false);
    click();
    lit(true);
    key();  // off, although the button turned them on last
    lit(false);
    f.g().HeadLight_ON();  // the level's own handler, not the HUD
    f.world.step(kFrame);
    lit(true);
    click();
    lit(false);
}

TEST(Mode1Level, LevelZeroAlwaysPlaysItsTenSecondIntroductionAlsoAfterReplay) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Mode1Fixture f(0);
        f.load();
        if (round == 1) {
            f.g().ReplayBS();
            f.world.run_for(7.5);  // the transition, then the reload
            ASSERT_TRUE(f.controller());
        }
        f.world.run_for(3.0 + kFrame);  // the loading panel
        EXPECT_TRUE(f.asset(10).active_self());
        EXPECT_FALSE(f.asset(11).active_self());
        EXPECT_FALSE(f.asset(9).active_self());
        f.world.run_for(10.0);
        EXPECT_TRUE(f.asset(9).active_self());
        EXPECT_TRUE(f.asset(10).active_self());  // it stays shown
    }
}

TEST(Mode1Level, OtherLevelsShowTheFourSecondStartView) {
    Mode1Fixture f(4);
    f.load();
    f.world.run_for(3.0 + kFrame);
    EXPECT_TRUE(f.bus().child(2).active_self());
    EXPECT_FALSE(f.asset(10).active_self());
    f.world.run_for(4.0);
    EXPECT_FALSE(f.bus().child(2).active_self());
    EXPECT_TRUE(f.asset(9).active_self());
}

TEST(Mode1Level, PauseKeepsTheLevelRunningForSevenSecondsThenFreezes) {
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.g().GamePuased_BUSS();
    f.world.run_for(7.0 - 2 * kFrame);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_FALSE(f.panel(0).active_self());
    f.world.run_for(2 * kFrame);
    EXPECT_EQ(f.world.time().time_scale(), 0.0f);
    EXPECT_TRUE(f.panel(0).active_self());
    // Resume: the level runs at once, under the loading panel, for 7 s.
    f.g().RESUMEBSS();
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    f.world.run_for(7.0 + kFrame);
    EXPECT_FALSE(f.panel(0).active_self());
    EXPECT_FALSE(f.panel(3).active_self());
}

TEST(Mode1Level, EachCompletionPaysAndThePercentageStopsAtOneHundred) {
    Mode1Fixture f(5);
    f.load();
    engine::PrefsStore& p = f.world.prefs();
    for (int i = 1; i <= 11; ++i) {
        f.g().GameCompleteBS();
        EXPECT_EQ(SavedKeys::TotalCash.get(p), 500 * i);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(p), 100 * i);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(p), 100 * i);
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(p), std::min(10 * i, 100));
    }
    EXPECT_NEAR(SavedKeys::fillM1.get(p), 1.1f, 0.011f);
    EXPECT_EQ(SavedKeys::UnlockLevel(5).get(p), 1);
    EXPECT_EQ(SavedKeys::UnlockLevel(6).get(p), 0);
}
