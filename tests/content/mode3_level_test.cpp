// The Mode 3 levels through the real scene: the red signal's window, the
// indicator checks, the finishes and their verdicts, the level-4 summary, the
// start, the pause, the buttons and the rewards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bus_levels/rule_props.h"
#include "mode3_fixture.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/waypoint_follower.h"

using content_test::Mode3Fixture;

namespace {

// Plays whole Mode 3 levels on the virtual clock. A typical test builds a fixture for one level,
// loads the scene, closes the instruction, then puts the bus into tagged volumes and presses HUD
// buttons, running the clock on between steps. The results are read from saved keys, from the
// active state of numbered panels and objects, and from the log. Load comes before driving, and
// saved values a test wants to start from are written before load. Delays are checked by stopping
// just short of the moment and then stepping past it.
constexpr double kFrame = Mode3Fixture::kFrame;
// The finish of a judged level: 1 s arrival, 3 s message, 1.5 s, the interstitial, 3 s.
constexpr double kFinishToPanel = 1.0 + 3.0 + 1.5 + 3.0;
// Level 4 shows its summary for 4 s where the other levels have the 1 s arrival, so its panel
// comes after 11.5 s instead of 8.5 s.
constexpr double kLevel4FinishToPanel = 4.0 + 3.0 + 1.5 + 3.0;

// Both limits are needed: a yellow or white lamp is high in red as well, and the low green is what
// tells a red one apart.
bool lamp_red(engine::Object& signal) {
    const engine::Color c = signal.get_component<engine::Renderer>()->material()->color();
    return c.r > 0.8f && c.g < 0.3f;
}

}  // namespace

// The cases at 5.8 s and 6.2 s sit close on either side of the six-second limit. They are not
// closer because the frame run for the lamp and the frames enter() takes to get a reaction add to
// the wait.
TEST(Mode3Level, ARuleCheckInsideTheSixSecondsOfRedIsBrokenAndAfterThemFollowed) {
    struct Case {
        double after_signal;
        bool followed;
    };
    for (const Case& c : {Case{0.5, false}, Case{5.8, false}, Case{6.2, true}, Case{9.0, true}}) {
        SCOPED_TRACE(c.after_signal);
        Mode3Fixture f(2);
        f.load();
        f.until_driving();
        EXPECT_TRUE(f.other(4).active_self());  // level 2 shows its signal
        f.enter("signal");
        EXPECT_TRUE(f.signal_on(4));
        f.world.run_for(kFrame);  // the lamp follows on the next frame
        EXPECT_TRUE(lamp_red(f.other(4)));
        // Object 10 works opposite to the red: hidden while it lasts, and back once it is over, as
        // the end of the loop checks.
        EXPECT_FALSE(f.other(10).active_self());
        f.world.run_for(c.after_signal);
        f.enter("rulechek3");
        // One judgement writes two keys and two image numbers. In `chek` 4 means followed and 5
        // broken, in `chek_L5` 7 and 8. A broken rule's image number is the followed one plus 4:
        // R3 goes from 2 to 6, R4 from 3 to 7.
        EXPECT_EQ(f.key(SavedKeys::chek), c.followed ? 4 : 5);
        EXPECT_EQ(f.key(SavedKeys::chek_L5), c.followed ? 7 : 8);
        EXPECT_EQ(f.player().R3, c.followed ? 2 : 6);
        EXPECT_EQ(f.player().R4, c.followed ? 3 : 7);
        // Level 2's message is message 2, shown for 1.5 s with its badge.
        using RulePngAt = GamePlay_M3::RulePngAt;
        engine::Object& shown =
            f.g()
                .Rules_PNG_M3[c.followed ? RulePngAt::FollowedMessages : RulePngAt::BrokenMessages]
                .child(2);
        engine::Object& badge =
            f.g().Rules_PNG_M3[c.followed ? RulePngAt::FollowedBadge : RulePngAt::BrokenBadge];
        EXPECT_TRUE(shown.active_self() && badge.active_self());
        f.world.run_for(1.5);
        EXPECT_FALSE(shown.active_self() || badge.active_self());
        // Long enough for the shortest case too: 0.5 s, 1.5 s and 10 s make 12 s, well past the
        // end of the red.
        f.world.run_for(10.0);
        EXPECT_FALSE(f.signal_on(4));
        EXPECT_FALSE(lamp_red(f.other(4)));
        EXPECT_TRUE(f.other(10).active_self());
    }
}

// Each indicator button toggles a key of its own, 3 for on and 4 for off, and the check at a turn
// reads the key for its side. Pressing the other side therefore does not undo a correct signal,
// while pressing the same button twice does.
TEST(Mode3Level, IndicatorChecksReadTheKeyTheDashboardButtonsStored) {
    struct Case {
        int level;  // 0: a right turn, 1: a left turn
        std::vector<const char*> presses;
        bool followed;
    };
    const std::vector<Case> cases{
        {0, {"Right Indicator"}, true},
        {0, {"Right Indicator", "Right Indicator"}, false},  // on, then off again
        {0, {"Right Indicator", "Left Indicator"}, true},    // right keeps its 3
        {0, {"Left Indicator"}, false},
        {0, {"Hazard"}, false},  // the hazard lights record nothing
        {0, {}, false},
        {1, {"Left Indicator"}, true},
        {1, {"Left Indicator", "Right Indicator"}, true},
        {1, {"Left Indicator", "Left Indicator"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << ", " << c.presses.size() << " presses");
        Mode3Fixture f(c.level);
        f.load();
        f.until_driving();
        for (const char* b : c.presses) EXPECT_TRUE(f.press(b)) << b;
        f.enter(c.level == 0 ? "Rule_Chek" : "Rule_ChekL2");
        EXPECT_EQ(f.key(SavedKeys::chek), c.followed ? 4 : 5);
        // The two turns report through different fields: the right turn uses image 0 or 4 in R1,
        // the left turn 1 or 5 in R2.
        const int image = c.level == 0 ? f.player().R1 : f.player().R2;
        EXPECT_EQ(image, c.level == 0 ? (c.followed ? 0 : 4) : (c.followed ? 1 : 5));
    }
}

// The lamps blink, and the button of the indicator that is on blinks with its
// lamp, in the lamp's colour; the other button keeps its own face.
TEST(Mode3Level, TheIndicatorKeysPressTheHudButtonsAndTheHudShowsWhichBlinks) {
    Mode3Fixture f(0);
    f.load();
    EXPECT_EQ(f.key(SavedKeys::Right_Indicator), 4);
    f.until_driving();
    const auto face = [&f](const char* name) {
        return f.world.find_object(name, true)->get_component<engine::Image>()->color();
    };
    // The faces are read before an indicator is on. Once one blinks, its button takes the lamp's
    // colour for part of the time, and a later reading could pick that up as the button's own.
    const engine::Color right_face = face("Right Indicator");
    const engine::Color left_face = face("Left Indicator");
    const engine::Color lamp = face("Right Indicator Lamp");
    // If face and lamp had the same colour, the comparisons in the loop would hold whether or not
    // the button blinked.
    ASSERT_FALSE(right_face == lamp);
    // Held for one frame and let go, so that it counts as a single press; a second toggle would
    // put the key back to 4.
    f.world.input().set_button("IndicatorRight", true);  // E or the right shoulder
    f.world.step(kFrame);
    f.world.input().set_button("IndicatorRight", false);
    f.world.step(kFrame);
    EXPECT_EQ(f.key(SavedKeys::Right_Indicator), 3);
    EXPECT_EQ(f.key(SavedKeys::Left_Indicator), 4);
    engine::Object& right = *f.world.find_object("Right Indicator Lamp", true);
    engine::Object& left = *f.world.find_object("Left Indicator Lamp", true);
    std::vector<bool> lit;
    // Eight samples over 1.6 s, without assuming a blink period. The button's face is compared
    // with the lamp in the same sample, so the phase at which a sample falls does not matter.
    for (int i = 0; i < 8; ++i) {
        f.world.run_for(0.2);
        lit.push_back(right.active_self());
        EXPECT_FALSE(left.active_self());
        EXPECT_EQ(face("Right Indicator"), right.active_self() ? lamp : right_face);
        EXPECT_EQ(face("Left Indicator"), left_face);
    }
    EXPECT_NE(std::count(lit.begin(), lit.end(), true), 0);   // it blinks:
    EXPECT_NE(std::count(lit.begin(), lit.end(), false), 0);  // on and off
    auto* label = f.world.find_object("Indicator State Text")->get_component<engine::Text>();
    EXPECT_EQ(label->text(), "Right indicator on");
    f.world.input().set_button("IndicatorLeft", true);
    f.world.step(kFrame);
    EXPECT_EQ(f.key(SavedKeys::Left_Indicator), 3);
    // Switching the left indicator on leaves the right key at 3; the label follows the latest
    // press.
    EXPECT_EQ(f.key(SavedKeys::Right_Indicator), 3);
    EXPECT_EQ(label->text(), "Left indicator on");
}

// The verdict comes from the last judgement before the finish, not from the sum of them. The two
// level 2 cases show it from both sides: broken then followed completes the level, followed then
// broken fails it.
TEST(Mode3Level, TheFinishOfALevelFollowsItsLastJudgement) {
    struct Case {
        const char* what;
        int level;
        std::function<void(Mode3Fixture&)> drive;
        bool completes;
    };
    // No time passes between the two volumes beyond the frames enter() needs, so the check falls
    // well inside the red.
    const auto break_the_red = [](Mode3Fixture& f) {
        f.enter("signal");
        f.enter("rulechek3");
    };
    const std::vector<Case> cases{
        {"level 0, right indicator on", 0,
         [](Mode3Fixture& f) {
             f.press("Right Indicator");
             f.enter("Rule_Chek");
         },
         true},
        {"level 0, no indicator", 0, [](Mode3Fixture& f) { f.enter("Rule_Chek"); }, false},
        {"level 2, red broken, then the turn right", 2,
         [&](Mode3Fixture& f) {
             break_the_red(f);
             f.press("Right Indicator");
             f.enter("Rule_Chek");
         },
         true},
        {"level 2, red waited for, then the turn wrong", 2,
         [](Mode3Fixture& f) {
             f.enter("signal");
             // Half a second past the six of red, so this check is followed and the failure can
             // come from the turn alone.
             f.world.run_for(6.5);
             f.enter("rulechek3");
             f.enter("Rule_Chek");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode3Fixture f(c.level);
        f.load();
        f.until_driving();
        c.drive(f);
        f.enter("Finish");
        EXPECT_FALSE(f.other(1).active_self());  // the driving controls go
        // The finish brakes by raising the body's drag, the same sign the test for leaving the
        // road looks for.
        EXPECT_GT(f.body().drag(), 11.0f);
        // `ok` is true for the one second in which the bus is drawn onto the finish point, and
        // false again once it has arrived.
        EXPECT_TRUE(f.player().ok);
        f.world.run_for(1.0);
        EXPECT_FALSE(f.player().ok);
        EXPECT_TRUE(f.bus().child(0).active_self());
        // Drawn onto the finish point in that second.
        const engine::Transform& point = f.g().Finish_Position[c.level].transform();
        EXPECT_LT(distance(f.bus().transform().position(), point.position()), 0.5f);
        // After the arrival one of two messages shows: object 2 for a completed level, panel 3 for
        // a failed one. The result panels 0 and 2 follow later.
        EXPECT_EQ(f.other(2).active_self(), c.completes);
        EXPECT_EQ(f.panel(3).active_self(), !c.completes);
        // One second of the 8.5 has already run, so 7.5 s remain; the extra 0.1 s carries the
        // clock safely past the switch.
        f.world.run_for(kFinishToPanel - 1.0 + 0.1);
        EXPECT_EQ(f.panel(0).active_self(), c.completes);
        EXPECT_EQ(f.panel(2).active_self(), !c.completes);
        EXPECT_FALSE(f.panel(3).active_self());
        EXPECT_EQ(f.key(SavedKeys::TotalCash), c.completes ? 500 : 0);
    }
}

// Level 4 is judged differently from the others: one broken rule fails it even when later ones are
// followed. Here the first turn is broken and the rest followed, so `chek` ends at 4, which would
// complete any of the levels in the finish test.
TEST(Mode3Level, LevelFourFailsAtItsFinishForAnyBrokenRuleAndShowsTheSummary) {
    Mode3Fixture f(4);
    f.load();
    f.until_driving();
    engine::LogCapture log;
    f.enter("Rule_Chek");  // broken: no indicator
    // Outlasts the 1.5 s a message stays up, so the first judgement's message is gone before the
    // second one starts.
    f.world.run_for(1.6);
    f.press("Left Indicator");
    f.enter("Rule_ChekL2");
    f.world.run_for(1.6);
    // The logged count rises with each judgement, whatever its verdict: the broken turn makes it
    // 1, the followed one 2.
    EXPECT_TRUE(log.contains("PNg_Icr_Value = = 1"));
    EXPECT_TRUE(log.contains("PNg_Icr_Value = = 2"));
    // The messages go by judgement: the first broken, the second followed.
    f.enter("manwalkL4");
    // Objects 7 and 8 are the two pedestrians. Both parts have to start: the animator plays the
    // walk and the follower moves the figure.
    for (int k : {7, 8}) {
        EXPECT_TRUE(f.other(k).get_component<engine::Animator>()->get_bool("walk"));
        EXPECT_TRUE(f.other(k).get_component<vehicle::WaypointFollower>()->enabled());
    }
    f.enter("signal");
    // Level 4 has its signal at object 9, where levels 2 and 3 use object 4.
    EXPECT_TRUE(f.signal_on(9));
    f.world.run_for(6.2);
    f.enter("rulechek5");
    EXPECT_EQ(f.key(SavedKeys::chek), 4);  // the last judgement was followed
    f.enter("rule_Chek_L5Final");
    EXPECT_TRUE(log.contains("ok"));
    // Object 12 stands for a summary with nothing broken: hidden here, and shown in the next test,
    // where the one judged rule was followed.
    EXPECT_FALSE(f.other(12).active_self());

    f.enter("FinisL5");
    // Followed rules light images 0 to 3 and broken ones the same number plus 4. The broken right
    // turn gives 4 in place of 0, the left turn gives 1, and the signal check gives 2 and 3
    // together. Image 9 stays off because no rule was left unjudged.
    for (int image : {4, 1, 2, 3}) EXPECT_TRUE(f.g().L5_Follow_PNG[image].active_self()) << image;
    for (int image : {0, 5, 6, 7, 9}) EXPECT_FALSE(f.g().L5_Follow_PNG[image].active_self());
    EXPECT_TRUE(f.other(13).active_self());
    // The summary stays for 4 s and then gives way to the failure message. The extra frame run
    // here also carries over as the margin for the wait for the result panel.
    f.world.run_for(4.0 + kFrame);
    EXPECT_FALSE(f.other(13).active_self());
    EXPECT_TRUE(f.panel(3).active_self());
    f.world.run_for(kLevel4FinishToPanel - 4.0);
    EXPECT_TRUE(f.panel(2).active_self());
    EXPECT_FALSE(f.panel(0).active_self());
    EXPECT_EQ(f.key(SavedKeys::TotalCash), 0);
}

TEST(Mode3Level, LevelFourShowsImageNineForEveryRuleNotJudged) {
    Mode3Fixture f(4);
    f.load();
    f.until_driving();
    f.press("Right Indicator");
    f.enter("Rule_Chek");
    f.enter("FinisL5");  // straight on: the left turn and the signal never judged
    EXPECT_TRUE(f.g().L5_Follow_PNG[0].active_self());
    // One image serves for all the rules left unjudged, so it lights once although both the left
    // turn and the signal were missed.
    EXPECT_TRUE(f.g().L5_Follow_PNG[9].active_self());
    for (int image : {1, 2, 3, 4, 5, 6, 7}) EXPECT_FALSE(f.g().L5_Follow_PNG[image].active_self());
    EXPECT_TRUE(f.other(12).active_self());  // nothing broken
    f.world.run_for(kLevel4FinishToPanel + 0.1);
    // A rule that was not judged does not count as broken, so the level still completes.
    EXPECT_TRUE(f.panel(0).active_self());
}

// A volume reacts by switching its collider off. On the second visit enter() finds it off and just
// runs 0.1 s, which would be time enough for a wrong second reaction to show.
TEST(Mode3Level, AVolumeEnteredTwiceReactsOnce) {
    Mode3Fixture f(0);
    f.load();
    f.until_driving();
    f.enter("trig_alret");
    EXPECT_TRUE(f.g().Ins_Triger[0].active_self());
    // The alert must have closed by itself first; while it was still up, a second reaction could
    // not be told from the first.
    f.world.run_for(3.1);
    EXPECT_FALSE(f.g().Ins_Triger[0].active_self());
    f.enter("trig_alret");
    EXPECT_FALSE(f.g().Ins_Triger[0].active_self());

    f.press("Right Indicator");
    f.enter("Rule_Chek");
    EXPECT_EQ(f.key(SavedKeys::chek), 4);
    f.press("Right Indicator");  // off: a second judgement would break the rule
    f.enter("Rule_Chek");
    EXPECT_EQ(f.key(SavedKeys::chek), 4);
}

// Without a judgement there is no verdict, so the finish opens neither result, even after 10 s,
// longer than the 8.5 s a judged level takes. Pause and Home then have to work, since they are the
// player's way out.
TEST(Mode3Level, AFinishWithNoJudgementEverBrakesAndPlacesTheBusAndTheButtonsStillWork) {
    Mode3Fixture f(0);
    f.load();
    f.until_driving();
    f.enter("Finish");
    f.world.run_for(10.0);
    EXPECT_FALSE(f.panel(0).active_self() || f.panel(2).active_self());
    EXPECT_FALSE(f.other(2).active_self() || f.panel(3).active_self());
    EXPECT_TRUE(f.press("Pause"));
    f.world.run_for(4.5 + kFrame);
    EXPECT_TRUE(f.panel(1).active_self());
    EXPECT_TRUE(f.press("Home"));
    // Home takes 1.5 s and then 4 s, the same 5.5 s the leaving-buttons test expects.
    f.world.run_for(1.5 + 4.0 + 0.1);
    EXPECT_EQ(f.world.scenes().active_name(), "main menu");
}

TEST(Mode3Level, LevelStartLetsTheTrafficInAfterTwoSecondsAndOpensTheInstruction) {
    Mode3Fixture f(3);
    // Written before load, with both indicators on, to show that the level start resets them to 4.
    // The cash is a saved value that must come through to the label instead.
    f.world.prefs().set_int("Right_Indicator", 3);
    f.world.prefs().set_int("Left_Indicator", 3);
    f.world.prefs().set_int("TotalCash", 1234);
    f.load();
    EXPECT_EQ(f.key(SavedKeys::Right_Indicator), 4);
    EXPECT_EQ(f.key(SavedKeys::Left_Indicator), 4);
    EXPECT_EQ(f.key(SavedKeys::chek_L5), 7);
    EXPECT_EQ(f.g().totalCoins->text(), "1234");
    EXPECT_TRUE(f.other(4).active_self());  // level 3 finds its signal as the scene made it
    EXPECT_TRUE(f.bus().active_self());
    EXPECT_NEAR(
        distance(f.bus().transform().position(), f.g().Pos_StartM3[3].transform().position()), 0,
        0.05f);
    engine::Object& inst = f.g().Inst_Panel[3];
    EXPECT_TRUE(inst.active_self());
    EXPECT_FALSE(f.g().Traffic[3].active_self());
    // The card's animator comes on at 1.5 s. Stopping two frames short and then running those two
    // pins the moment from both sides, without depending on exactly which frame it falls in.
    f.world.run_for(1.5 - 2 * kFrame);
    EXPECT_FALSE(inst.child(0).get_component<engine::Animator>()->enabled());
    f.world.run_for(2 * kFrame);
    EXPECT_TRUE(inst.child(0).get_component<engine::Animator>()->enabled());
    // This brings the clock to 2.0 s since the load, when the traffic comes in; the level still
    // waits for the player to close the instruction.
    f.world.run_for(0.5);
    EXPECT_TRUE(f.g().Traffic[3].active_self());
    EXPECT_FALSE(f.g().driving());

    ASSERT_TRUE(f.press("Start Driving"));
    EXPECT_FALSE(inst.get_component<engine::Animator>()->get_bool("popen"));
    // Pinned the same way around 0.8 s. Until then the card is still closing, its animator already
    // off, and the HUD of object 3 is not shown yet.
    f.world.run_for(0.8 - 2 * kFrame);
    EXPECT_FALSE(f.other(3).active_self());
    EXPECT_FALSE(inst.child(0).get_component<engine::Animator>()->enabled());
    f.world.run_for(2 * kFrame);
    EXPECT_TRUE(f.other(3).active_self());
    EXPECT_FALSE(inst.child(0).active_self());  // the card is closed
}

TEST(Mode3Level, OnlyLevelTwoShowsTheSignalAsItStartsOtherLevelsLeaveItAsTheSceneMadeIt) {
    // Level 3 is not in the list: its signal is active from the load on, as the start test checks,
    // so the comparison with level 2 would fail for it.
    for (int level : {0, 1, 2, 5}) {
        SCOPED_TRACE(level);
        Mode3Fixture f(level);
        f.load();
        EXPECT_EQ(f.other(4).active_self(), level == 2);
    }
}

// Pausing does not stop the clock. It makes the bus body kinematic and leaves the time scale at 1,
// so the traffic and the timed panels go on running.
TEST(Mode3Level, PauseHoldsTheBusKinematicWhileTheTrafficMovesOn) {
    Mode3Fixture f(1);
    f.load();
    f.until_driving();
    f.world.run_for(2.0);  // the traffic is in
    engine::Object& car = f.g().Traffic[1].child(0);
    const engine::Vec3 car_before = car.transform().position();
    const engine::Vec3 bus_before = f.bus().transform().position();
    ASSERT_TRUE(f.press("Pause"));
    EXPECT_TRUE(f.body().is_kinematic());
    EXPECT_TRUE(f.panel(4).active_self());
    // The cover, panel 4, stays up for 4.5 s before the pause panel replaces it; two frames on
    // either side pin the change.
    f.world.run_for(4.5 - 2 * kFrame);
    EXPECT_FALSE(f.panel(1).active_self());
    f.world.run_for(2 * kFrame);
    EXPECT_TRUE(f.panel(1).active_self());
    EXPECT_FALSE(f.panel(4).active_self());
    f.world.run_for(3.0);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    // In the 7.5 s of pause a car has to cover more than 10 m while the bus stays within a
    // centimetre, so a pause that froze everything would fail here.
    EXPECT_GT(distance(car.transform().position(), car_before), 10.0f);
    EXPECT_LT(distance(f.bus().transform().position(), bus_before), 0.01f);
    ASSERT_TRUE(f.press("Resume"));
    EXPECT_FALSE(f.body().is_kinematic());
    EXPECT_FALSE(f.panel(1).active_self());
}

TEST(Mode3Level, CameraViewImagesGoOneTwoThreeNought) {
    Mode3Fixture f(0);
    f.load();
    f.until_driving();
    std::vector<int> shown;
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(f.press("Camera"));
        for (int i = 0; i < 4; ++i) {
            // Each image found active is added, so two showing at once would make the list longer
            // than four and fail the comparison, as would one that is missing.
            if (f.g().Cam_NUMBR_PNG[i].active_self()) shown.push_back(i);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0}));
}

// The level can end once, and the first ending wins. After a completion, a second one pays nothing
// more and a failure does not change the result; after a failure, a completion pays and unlocks
// nothing.
TEST(Mode3Level, CompletionPaysUnlocksAndAdvancesOnceAndAFailedLevelNeverPays) {
    struct Case {
        int percent_before;
        float fill_before;
        int percent_after;
        float fill_after;
    };
    // The first case adds one level's share, 10 percent and 0.1 of the fill. The second starts at
    // 100 percent and 1.1, where progress no longer grows although the rewards are still paid.
    for (const Case& c : {Case{0, 0.0f, 10, 0.1f}, Case{100, 1.1f, 100, 1.1f}}) {
        SCOPED_TRACE(c.percent_before);
        Mode3Fixture f(3);
        f.world.prefs().set_int("Total_Mode_Complt_M13", c.percent_before);
        f.world.prefs().set_float("fillM3", c.fill_before);
        f.load();
        engine::LogCapture log;
        f.g().GameComplete_Mode3();
        f.g().GameComplete_Mode3();  // the finish can only end the level once
        f.g().Fail_GameM3();
        engine::PrefsStore& p = f.world.prefs();
        // One payment: if the second call had counted as well, the cash would be 1000 here.
        EXPECT_EQ(SavedKeys::TotalCash.get(p), 500);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(p), 100);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(p), 100);
        // Completing level 3 sets the unlock key numbered 3. The next key staying at 0 shows that
        // the second call did not move on by another level.
        EXPECT_EQ(SavedKeys::UnlockLevelM3(3).get(p), 1);
        EXPECT_EQ(SavedKeys::UnlockLevelM3(4).get(p), 0);
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M13.get(p), c.percent_after);
        EXPECT_NEAR(SavedKeys::fillM3.get(p), c.fill_after, 1e-5);
        // The new fill is logged when it grows, so the line appears for 0 to 0.1 and not for the
        // case already at 1.1.
        EXPECT_EQ(log.contains("0.100000"), c.fill_before == 0.0f);
        EXPECT_TRUE(f.panel(4).active_self());
        f.world.run_for(4.5 + kFrame);
        EXPECT_TRUE(f.panel(0).active_self());
        EXPECT_FALSE(f.panel(2).active_self());
    }
    // The opposite order on a fresh level, with the failure first.
    Mode3Fixture f(3);
    f.load();
    f.g().Fail_GameM3();
    f.g().GameComplete_Mode3();
    f.world.run_for(4.5 + kFrame);
    EXPECT_TRUE(f.panel(2).active_self());
    EXPECT_FALSE(f.panel(0).active_self());
    EXPECT_EQ(SavedKeys::TotalCash.get(f.world.prefs()), 0);
    EXPECT_EQ(SavedKeys::UnlockLevelM3(3).get(f.world.prefs()), 0);
}

// The buttons' methods are called directly through member pointers, each with its own delay before
// the scene loads. Next raises the stored level from 4 to 5, but on level 9, the last, leaves it
// alone and goes to the main menu.
TEST(Mode3Level, LeavingButtonsWaitTheirOwnSecondsAndNextEndsAtTheMainMenu) {
    struct Case {
        const char* what;
        int level;
        void (GamePlay_M3::*button)();
        double seconds;  // from the press to the scene load
        const char* scene;
        int level_after;
    };
    const std::vector<Case> cases{
        {"replay", 4, &GamePlay_M3::Replay_M3, 4.5, "MOde3", 4},
        {"home", 4, &GamePlay_M3::Home_M3, 5.5, "main menu", 4},
        {"next", 4, &GamePlay_M3::Next, 4.5, "MOde3", 5},
        {"next on the last level", 9, &GamePlay_M3::Next, 4.5, "main menu", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode3Fixture f(c.level);
        f.load();
        (f.g().*c.button)();
        (f.g().*c.button)();  // a double tap starts one transition
        EXPECT_TRUE(f.panel(4).active_self());
        f.world.run_for(c.seconds - 0.1);
        // The count starts at 1 from the fixture's own load. For replay and next it is what proves
        // a reload, because the scene's name is the same before and after; staying at 2 also shows
        // that the double tap loaded once.
        EXPECT_EQ(f.world.scenes().switch_count(), 1u);
        f.world.run_for(0.2);
        EXPECT_EQ(f.world.scenes().active_name(), c.scene);
        EXPECT_EQ(f.world.scenes().switch_count(), 2u);
        EXPECT_EQ(cross_scene::mode3_level, c.level_after);
    }
}

TEST(Mode3Level, LeavingTheRoadWhereItIsFatalFailsTheLevel) {
    Mode3Fixture f(5);
    f.load();
    f.until_driving();
    // The third volume tagged "fail", since the number counts from 0. Entering it brakes the bus
    // as a finish does, but goes straight to the cover and the failed panel, without the arrival
    // or a message.
    f.enter("fail", 2);
    EXPECT_GT(f.body().drag(), 11.0f);
    EXPECT_TRUE(f.panel(4).active_self());
    f.world.run_for(4.5 + kFrame);
    EXPECT_TRUE(f.panel(2).active_self());
}

TEST(Mode3Level, SoundButtonsMuteTheEngineAndHornStoreNothingAndMusicStopsTheLevelMusic) {
    Mode3Fixture f(0);
    f.load();
    auto& engine_of = *f.bus().get_component<vehicle::VehicleController>();
    f.g().Sound_OFF();
    EXPECT_EQ(engine_of.engine_sound_volume(), 0.0f);
    EXPECT_FALSE(f.g().Horn->enabled());
    f.g().Sound_ON();
    // Switching the sound on again brings the engine back to 0.85, not to full volume.
    EXPECT_NEAR(engine_of.engine_sound_volume(), 0.85f, 1e-6);
    EXPECT_TRUE(f.g().Horn->enabled());
    // Neither sound key may exist afterwards: the two buttons act on this level and leave no
    // setting for the next.
    EXPECT_FALSE(SavedKeys::All_Sounds.exists(f.world.prefs()));
    EXPECT_FALSE(SavedKeys::MY_Sound.exists(f.world.prefs()));
    EXPECT_TRUE(f.g().Bg_Music->is_playing());
    f.g().MusicOFF();
    EXPECT_FALSE(f.g().Bg_Music->is_playing());
    f.g().MusicPlay();
    EXPECT_TRUE(f.g().Bg_Music->is_playing());
}

TEST(Mode3Level, ACheckpointGateShowsItIsPassed) {
    Mode3Fixture f(0);
    f.load();
    f.until_driving();
    // Taken once and kept, because the same object is entered and then looked at again. Its first
    // child is the passed look, its second the open one.
    engine::Object& gate = f.volume("chek");
    EXPECT_FALSE(gate.child(0).active_self());
    EXPECT_TRUE(gate.child(1).active_self());
    f.enter(gate);
    EXPECT_TRUE(gate.child(0).active_self());
    EXPECT_FALSE(gate.child(1).active_self());
}

// A turn's check is entered only by the turn it judges: a bus that drives
// straight on past the junction, indicator off, is judged for nothing.
TEST(Mode3Level, DrivingStraightOnPastAJunctionIsNotJudgedAsItsTurn) {
    for (const int level : {0, 1}) {  // a right turn, a left turn
        SCOPED_TRACE(level);
        Mode3Fixture f(level);
        f.load();
        f.until_driving();
        engine::Object& check = f.volume(level == 0 ? "Rule_Chek" : "Rule_ChekL2");
        auto* box = check.get_component<engine::BoxCollider>();
        ASSERT_TRUE(box && box->enabled());
        // The level's first leg runs north from the start; on past the junction.
        const engine::Vec3 start = f.bus().transform().position();
        const engine::Quat north = f.bus().transform().rotation();
        // Moves the bus by hand from 120 m to 200 m past the start, half a metre a frame, so that
        // it cannot jump over the check's volume. Position and heading are set anew on each pass
        // to keep it on the straight line even if the physics pushes it.
        for (float z = 120; z <= 200; z += 0.5f) {
            f.bus().transform().set_position(start + engine::Vec3{0, 0, z});
            f.bus().transform().set_rotation(north);
            f.body().set_velocity({0, 0, 8});
            f.world.step(kFrame);
        }
        EXPECT_TRUE(box->enabled()) << "the check judged a bus that did not turn";
        // 0 means no judgement at all. A check met without an indicator would have left 5, as in
        // the indicator test.
        EXPECT_EQ(f.key(SavedKeys::chek), 0);
        // The turn itself still meets it.
        f.enter(check);
        // Shows that the check still works; without this, a volume that could not react to the bus
        // would pass the loop above as well.
        EXPECT_FALSE(box->enabled());
    }
}

// The result panels' extras: the complete panel offers its video, the failed one
// the way to the second campaign's menu, at once under the cover.
TEST(Mode3Level, TheFailedPanelLeadsToTheSecondCampaignAndTheCompleteOneOffersItsVideo) {
    {
        Mode3Fixture f(0);
        f.load();
        f.until_driving();
        f.g().GameComplete_Mode3();
        ASSERT_TRUE(f.world.run_until([&] { return f.panel(0).active_in_hierarchy(); }, 10.0));
        engine::Button* video = engine::find_button(f.world, "Bonus Video");
        ASSERT_TRUE(video && video->clickable());
        // Exactly one listener: none would leave the button dead, and a second would run the
        // action twice for one click.
        EXPECT_EQ(video->on_click.listener_count(), 1u);
    }
    Mode3Fixture f(0);
    f.load();
    f.until_driving();
    f.g().Fail_GameM3();
    ASSERT_TRUE(f.world.run_until([&] { return f.panel(2).active_in_hierarchy(); }, 10.0));
    ASSERT_TRUE(f.press("More Campaigns"));
    EXPECT_TRUE(f.panel(4).active_self()) << "the cover goes up";
    // One frame is enough for this way out, unlike Home, which waits 5.5 s before the main menu
    // loads.
    f.world.step(kFrame);
    EXPECT_EQ(f.world.scenes().active_name(), "main menu");
}
