// The Mode 2 level, through the real scene: the three introductions and the
// skip, the passenger stop, the finish, the pause, the buttons, the rewards and
// the checkpoints; and the level file's own section.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/scenes/mode2_scene.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_levels/player_mode2.h"
#include "game/services/saved_keys.h"
#include "mode2_fixture.h"
#include "vehicle/vehicle_controller.h"

using content_test::Mode2Fixture;

namespace {

constexpr double kFrame = Mode2Fixture::kFrame;
// A boundary is looked at this far before and after: a contact's sequence counts
// from its physics step, up to a step before the frame that saw it.
constexpr double kBefore = 3 * kFrame;
// With kBefore this brackets a moment within five frames, about 0.083 s: a change due 16 s after a
// contact must still be missing at 15.95 s and be there at 16.033 s.
constexpr double kAfter = 2 * kFrame;

// Null means either that the lookup found nothing or that the button cannot be clicked now, so a
// test that expects no skip accepts both.
engine::Button* skip_button(engine::World& world) {
    engine::Button* b = engine::find_button(world, content::kMode2SkipButton);
    return b && b->clickable() ? b : nullptr;
}

}  // namespace

// Each length is bracketed by one frame on either side, with no contact to allow for: level 0 must
// not be driving at 8.983 s and must be at 9.017 s. Each case builds a new fixture, so no level
// inherits the saved settings or the world of the one before.
TEST(Mode2Level, IntroductionsRunNineThirteenAndFortySecondsAndFlyTheirCamera) {
    struct Case {
        int level;
        double length;
    };
    for (const Case c : {Case{0, 9.0}, Case{1, 13.0}, Case{2, 40.0}}) {
        SCOPED_TRACE(c.level);
        Mode2Fixture f(c.level);
        f.start();
        GamePlayeBusssMOde2& g = f.g();
        EXPECT_FALSE(g.driving());
        EXPECT_FALSE(f.level_camera_on());
        EXPECT_TRUE(f.data(7).active_self()) << "the letterbox is up";
        EXPECT_TRUE(g.Bg_Musci_For_ANim->is_playing());
        EXPECT_FALSE(g.Bg_Music->is_playing());
        // The view is the introduction's own camera, and it flies.
        engine::Camera* flight = f.main_camera();
        ASSERT_TRUE(flight);
        EXPECT_NE(flight->object().name(), "Level Camera");
        // Copied before the run goes on, because the camera's transform moves on under the test;
        // the distance at 3 s is measured against this pose.
        const engine::Vec3 first = flight->transform().position();
        f.run_to(3.0);
        EXPECT_GT(distance(flight->transform().position(), first), 5.0f);
        // Level 2 has a change in the middle of its introduction as well: data(4) comes on at 10 s
        // and must be off again once the bus drives, which the last branch of the switch checks.
        if (c.level == 2) {
            f.run_to(10.0 - kFrame);
            EXPECT_FALSE(f.data(4).active_self());
            f.run_to(10.0 + kFrame);
            EXPECT_TRUE(f.data(4).active_self());
        }

        f.run_to(c.length - kFrame);
        EXPECT_FALSE(g.driving());
        EXPECT_TRUE(f.data(7).active_self());
        // The flight ends where the level camera waits behind the bus.
        EXPECT_LT(distance(flight->transform().position(), f.data(2).transform().position()), 1.0f);
        // Control passes to the player in one go: driving, the level camera, the letterbox and the
        // level music are read at the same moment, so a hand-over spread over several frames fails
        // here.
        f.run_to(c.length + kFrame);
        EXPECT_TRUE(g.driving());
        EXPECT_TRUE(f.level_camera_on());
        EXPECT_EQ(f.main_camera(), f.data(2).get_component<engine::Camera>());
        EXPECT_FALSE(f.data(7).active_self());
        EXPECT_TRUE(g.Bg_Music->is_playing());
        // What is cleared away differs by level, so each has its own list. Level 1 is the odd one:
        // its introduction music plays on beside the level music, where levels 0 and 2 stop
        // theirs.
        switch (c.level) {
            case 0:
                EXPECT_FALSE(f.data(8).active_self());
                EXPECT_FALSE(g.Cut_Scne[GamePlayeBusssMOde2::CutSceneAt::Level0Intro].enabled());
                EXPECT_FALSE(g.Bg_Musci_For_ANim->is_playing());
                break;
            case 1:
                EXPECT_FALSE(g.Cut_Scne[GamePlayeBusssMOde2::CutSceneAt::Level1Intro].enabled());
                EXPECT_TRUE(g.Bg_Musci_For_ANim->is_playing()) << "level 1 leaves it playing";
                break;
            default:
                EXPECT_FALSE(f.data(4).active_self());
                EXPECT_FALSE(f.data(5).active_self());
                EXPECT_FALSE(f.data(6).active_self());
                EXPECT_FALSE(g.Bg_Musci_For_ANim->is_playing());
                break;
        }
        if (c.level != 2) {
            EXPECT_FALSE(skip_button(f.world)) << "only level 2 can be sped up";
        }
    }
}

// Level 3 is the first without an introduction and 9 the last of the ten. Bus 2 is asked for
// instead of the default 0, so that a level which ignored the garage's choice would show.
TEST(Mode2Level, LaterLevelsDriveAtOnceWithTheLevelMusicFromTheStartPose) {
    for (int level : {3, 9}) {
        SCOPED_TRACE(level);
        Mode2Fixture f(level, 2);
        f.start();
        GamePlayeBusssMOde2& g = f.g();
        EXPECT_TRUE(g.driving());
        EXPECT_TRUE(g.Bg_Music->is_playing());
        EXPECT_FALSE(g.Bg_Musci_For_ANim->is_playing());
        EXPECT_FALSE(f.data(7).active_self()) << "no letterbox without an introduction";
        EXPECT_FALSE(skip_button(f.world));
        EXPECT_EQ(&f.bus(), g.PlayerM2.at(2).get());
        EXPECT_TRUE(f.bus().active_self());
        // Not an exact match, because start() has already run one frame of the level, in which the
        // bus may settle a little from its start pose.
        EXPECT_LT(
            distance(f.bus().transform().position(),
                     g.PosStartM2.at(static_cast<std::size_t>(level))->transform().position()),
            0.3f);
        EXPECT_EQ(f.main_camera(), f.data(2).get_component<engine::Camera>());
    }
}

// The introduction lasts 40 s of scaled time while run_to counts unscaled time, so only what is
// left at the press shrinks. Pressed at 2 s, the remaining 38 s take 4.75 s and the end comes at
// 6.75 s; pressed at 10 s it comes at 13.75 s, and at 25 s at 26.875 s.
TEST(Mode2Level, SkipRunsTheRestOfTheLevelTwoIntroductionEightTimesFaster) {
    for (double t : {2.0, 10.0, 25.0}) {
        SCOPED_TRACE(t);
        Mode2Fixture f(2);
        f.start();
        f.run_to(t);
        engine::Button* skip = skip_button(f.world);
        ASSERT_TRUE(skip) << "the skip is offered during the introduction";
        skip->click();
        // Read before another frame runs: the click itself must set the scale.
        EXPECT_EQ(f.world.time().time_scale(), 8.0f);
        const double rest = (40.0 - t) / 8.0;
        f.run_to(t + rest - kFrame);
        EXPECT_FALSE(f.g().driving());
        f.run_to(t + rest + kFrame);
        EXPECT_TRUE(f.g().driving());
        EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "the end sets the scale back";
        EXPECT_FALSE(skip_button(f.world)) << "no skip once the introduction is over";
    }
}

TEST(Mode2Level, TheWindowsSkipKeyPressesTheSkipOnlyWhileItIsOffered) {
    Mode2Fixture f(2);
    f.start();
    f.run_to(1.0);
    // The button is held for exactly one frame and then let go, so that the press further down is
    // a new one and not the same one still held.
    f.world.input().set_button("Skip", true);
    f.world.step(kFrame);
    f.world.input().set_button("Skip", false);
    EXPECT_EQ(f.world.time().time_scale(), 8.0f);
    // Pressed at 1 s, 39 s remain and take 4.875 s at eight times the speed. The second frame of
    // margin covers the one in which the key was read.
    f.run_to(1.0 + 39.0 / 8.0 + 2 * kFrame);
    // Stops the test if the introduction is still running, since the second press would then prove
    // nothing about the time after it.
    ASSERT_TRUE(f.g().driving());
    f.world.input().set_button("Skip", true);
    f.world.step(kFrame);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "the key does nothing after the introduction";
}

// The times below count from the contact, not from the level start: the door and boarding group at
// 1 s, the level camera back at 7 s, the loading notice from 8 s to 10 s, the release at 16 s and
// the door's animator off at 21 s.
TEST(Mode2Level, PassengerStopHoldsTheBusSixteenSecondsAndEndsAtTwentyOne) {
    Mode2Fixture f(4);
    f.start();
    GamePlayeBusssMOde2& g = f.g();
    engine::Object& stop = f.in_level("Bus Stop");
    auto* collider = stop.get_component<engine::BoxCollider>();
    // The disabled collider is the sign of the contact. The stop object itself is no use for that
    // here; what the test sees hidden is its first child.
    const double at = f.touch(stop, [&] { return !collider->enabled(); });
    engine::Object& door = *g.Door_BusM2.at(0);
    auto* animator = door.get_component<engine::Animator>();
    // Being on beforehand makes the check at 21 s mean something: the animator is then off because
    // the sequence turned it off.
    animator->set_enabled(true);  // as a finish or a scene may leave it

    EXPECT_NEAR(f.body().drag(), kit::kHoldDrag, 1e-6);
    EXPECT_FALSE(stop.child(0).active_self());
    EXPECT_FALSE(f.data(1).active_self());
    EXPECT_TRUE(g.Trigger_Point2.at(4)->active_self());
    EXPECT_LT(
        distance(f.bus().transform().position(), g.PosPlayerPassUP.at(4)->transform().position()),
        0.05f);

    f.run_to_after(at, 1.0 - kBefore);
    EXPECT_FALSE(f.bus().child(4).active_self());
    EXPECT_TRUE(g.PassergerIDel.at(4)->active_self());
    f.run_to_after(at, 1.0 + kAfter);
    EXPECT_TRUE(f.bus().child(4).active_self());
    // The two fours differ in meaning: the outer one is the bus's child that holds the boarding
    // groups, the inner one is the level number. The next check, on group 3, makes sure that a
    // neighbouring level's passengers do not come up too.
    EXPECT_TRUE(f.bus().child(4).child(4).active_self()) << "this level's boarding group";
    EXPECT_FALSE(f.bus().child(4).child(3).active_self());
    EXPECT_FALSE(g.PassergerIDel.at(4)->active_self());
    EXPECT_FALSE(f.level_camera_on());
    EXPECT_TRUE(animator->get_bool("open"));

    f.run_to_after(at, 7.0 + kAfter);
    EXPECT_TRUE(f.level_camera_on());
    EXPECT_FALSE(g.Before_Loading->active_self());
    f.run_to_after(at, 8.0 + kAfter);
    // Two covers go up by 8 s but come down apart: Before_Loading goes at 10 s, while panel 2
    // stays over the held bus until the release at 16 s.
    EXPECT_TRUE(g.Before_Loading->active_self());
    EXPECT_TRUE(f.panel(2).active_self());
    f.run_to_after(at, 10.0 - kBefore);
    EXPECT_TRUE(g.Before_Loading->active_self());
    f.run_to_after(at, 10.0 + kAfter);
    EXPECT_FALSE(g.Before_Loading->active_self());
    EXPECT_TRUE(f.panel(2).active_self());

    f.run_to_after(at, 16.0 - kBefore);
    EXPECT_NEAR(f.body().drag(), kit::kHoldDrag, 1e-6);
    EXPECT_TRUE(f.panel(2).active_self());
    f.run_to_after(at, 16.0 + kAfter);
    EXPECT_NEAR(f.body().drag(), kit::kDriveDrag, 1e-6);
    EXPECT_FALSE(f.panel(2).active_self());
    EXPECT_FALSE(f.bus().child(4).active_self());
    EXPECT_TRUE(f.bus().child(3).active_self());
    EXPECT_TRUE(f.data(1).active_self());
    // Closing takes two stages. At 16 s the flags swap from open to doorclose while the animator
    // still runs, and at 21 s doorclose is cleared and the animator disabled, which leaves five
    // seconds for the closing.
    EXPECT_FALSE(animator->get_bool("open"));
    EXPECT_TRUE(animator->get_bool("doorclose"));
    // Held at drag 12 for 16 s, a 12 t bus stayed at the stop.
    EXPECT_LT(
        distance(f.bus().transform().position(), g.PosPlayerPassUP.at(4)->transform().position()),
        0.5f);

    f.run_to_after(at, 21.0 - kBefore);
    EXPECT_TRUE(animator->enabled());
    f.run_to_after(at, 21.0 + kAfter);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(animator->get_bool("doorclose"));
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
}

TEST(Mode2Level, PassengerStopAsksForItsInterstitialNineAndAHalfSecondsIn) {
    Mode2Fixture f(4);
    // Comes before start() because it runs the world for 7 s to get the ad manager ready;
    // started_at is taken afterwards, so those seconds do not count towards the level's times.
    f.with_ads(0.1);
    f.start();
    engine::Object& stop = f.in_level("Bus Stop");
    auto* collider = stop.get_component<engine::BoxCollider>();
    const double at = f.touch(stop, [&] { return !collider->enabled(); });
    // Counted after the contact, so that an ad shown earlier would not be taken for the stop's
    // own.
    const std::size_t before = f.sdk->impressions().size();
    f.run_to_after(at, 9.5 - kBefore);
    EXPECT_EQ(f.sdk->impressions().size(), before);
    // The extra 0.2 s leaves room for an ad that closes itself after 0.1 s. An increase of exactly
    // one also rules out a second request in that time.
    f.run_to_after(at, 9.5 + kAfter + 0.2);  // the ad shows on the next frame and closes
    EXPECT_EQ(f.sdk->impressions().size(), before + 1);
}

TEST(Mode2Level, FinishCompletesSeventeenAndAHalfSecondsAfterTheContactAndHoldsTheBus) {
    Mode2Fixture f(5);
    f.start();
    GamePlayeBusssMOde2& g = f.g();
    engine::Object& finish = f.in_level("Finish");
    auto* collider = finish.get_component<engine::BoxCollider>();
    const double at = f.touch(finish, [&] { return !collider->enabled(); });
    const engine::Vec3 hold = g.Pos_playerFinish.at(5)->transform().position();
    EXPECT_NEAR(f.body().drag(), kit::kHoldDrag, 1e-6);
    EXPECT_FALSE(finish.child(0).active_self());
    EXPECT_FALSE(f.data(1).active_self());
    EXPECT_FALSE(g.Bg_Music->is_playing());
    EXPECT_LT(distance(f.bus().transform().position(), hold), 0.05f);
    EXPECT_TRUE(g.Door_BusM2.at(0)->get_component<engine::Animator>()->enabled());

    // One moment of the finish sequence: the condition must be false shortly before t and true
    // shortly after it, so a change that comes too early fails as surely as one that comes late.
    struct Step {
        double t;
        std::function<bool()> shown;
    };
    // The rows must stay in time order, since run_to_after can only move forward. A condition need
    // hold only just after its own time: the one at 16.5 s asks for the loading notice gone and
    // the result not yet up, which is true for one second, until 17.5 s.
    const Step steps[] = {
        {2.0,
         [&] {
             return f.bus().child(1).child(5).active_in_hierarchy() &&
                    f.bus().child(0).active_self() && !f.bus().child(3).active_self();
         }},
        {12.0, [&] { return f.data(0).active_self(); }},
        {15.0, [&] { return g.Before_Loading->active_self(); }},
        {16.5,
         [&] { return !g.Before_Loading->active_self() && f.panel(0).active_self() == false; }},
        {17.5, [&] { return f.panel(0).active_self(); }},
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        const Step& s = steps[k];
        SCOPED_TRACE(testing::Message() << "step " << k << " at " << s.t);
        f.run_to_after(at, s.t - kBefore);
        EXPECT_FALSE(s.shown());
        f.run_to_after(at, s.t + kAfter);
        EXPECT_TRUE(s.shown());
    }
    EXPECT_FALSE(f.data(0).active_self()) << "the delivered notice stays behind the result";
    // Gives the HUD a frame with the result panel up before its buttons are looked for.
    f.world.step(kFrame);
    for (const char* covered : {"Pause", "Camera", "Lights", "Horn"})
        EXPECT_FALSE(engine::find_button(f.world, covered)) << covered << " beside the result";
    EXPECT_TRUE(g.Bg_Musci_For_ANim->is_playing());
    EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "the complete panel does not freeze Mode 2";
    // One completion pays 500, so this also shows that the sequence completed the level once and
    // not twice.
    EXPECT_EQ(SavedKeys::TotalCash.get(f.world.prefs()), 500);
    f.world.run_for(5.0);
    EXPECT_LT(distance(f.bus().transform().position(), hold), 0.5f) << "held at the finish";
}

// The pause is pressed right at the level start, so its delays can be read as level times: the bus
// is held at 2 s and the pause panel opens at 7 s. Resume is pressed at 12 s, which puts the
// release at 14 s and the end of the loading panel at 19 s.
TEST(Mode2Level, PauseHoldsTheBusByDragTwelveWhileTheLevelRunsAndResumeReleasesItAtTwoSeconds) {
    Mode2Fixture f(3);
    f.start();
    GamePlayeBusssMOde2& g = f.g();
    engine::Object& car = g.Traffic.at(3)->child(0);
    g.GamePaused();
    EXPECT_TRUE(g.Before_Loading->active_self());
    f.run_to(2.0 - kFrame);
    EXPECT_NEAR(f.body().drag(), kit::kDriveDrag, 1e-6);
    f.run_to(2.0 + kFrame);
    EXPECT_NEAR(f.body().drag(), kit::kHoldDrag, 1e-6);
    EXPECT_TRUE(f.panel(3).active_self());
    EXPECT_FALSE(g.Before_Loading->active_self());
    f.run_to(7.0 - kFrame);
    EXPECT_FALSE(f.panel(1).active_self());
    f.run_to(7.0 + kFrame);
    EXPECT_TRUE(f.panel(1).active_self());
    EXPECT_FALSE(f.panel(3).active_self());
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);

    // Full throttle on the pause panel: the traffic drives on, the bus stays.
    f.world.input().set_axis("Vertical", 1.0f);
    const engine::Vec3 bus_at = f.bus().transform().position();
    // The car is the yardstick: the same five seconds that must leave the bus within 2 units of
    // its place must carry the car more than 10, so a frozen world cannot pass as a held bus.
    const engine::Vec3 car_at = car.transform().position();
    f.run_to(12.0);
    EXPECT_LT(distance(f.bus().transform().position(), bus_at), 2.0f);
    EXPECT_GT(distance(car.transform().position(), car_at), 10.0f) << "the level runs on";

    g.Game_ResumeM2();
    f.run_to(14.0 - kFrame);
    EXPECT_NEAR(f.body().drag(), kit::kHoldDrag, 1e-6);
    EXPECT_TRUE(f.panel(1).active_self());
    f.run_to(14.0 + kFrame);
    EXPECT_NEAR(f.body().drag(), kit::kDriveDrag, 1e-6);
    EXPECT_FALSE(f.panel(1).active_self());
    EXPECT_TRUE(f.panel(3).active_self());
    // Released, but under the loading panel the player's keys wait for it to go.
    const engine::Vec3 released_at = f.bus().transform().position();
    // The throttle set at 7 s is never let go. From 14 s the drag no longer holds the bus, so its
    // staying within 2 units until 19 s shows that the input is withheld, and its driving off by
    // 24 s needs no new key press.
    f.run_to(19.0 + kFrame);
    EXPECT_FALSE(f.panel(3).active_self());
    EXPECT_TRUE(g.Bg_Music->is_playing());
    EXPECT_LT(distance(f.bus().transform().position(), released_at), 2.0f);
    f.run_to(24.0);
    EXPECT_GT(distance(f.bus().transform().position(), released_at), 10.0f) << "it drives again";
}

TEST(Mode2Level, SoundButtonsStoreTheChoiceButLeaveTheEngineAndMusicButtonsPlayTheLevelMusic) {
    Mode2Fixture f(3);
    // Stored before the start, when the bus takes its volume. The value 0.7 is neither the 0 nor
    // the 1 that the sound buttons store, so either of them reaching the engine would change the
    // reading.
    SavedKeys::MY_Sound.set(f.world.prefs(), 0.7f);
    SavedKeys::MY_music.set(f.world.prefs(), 1.0f);
    f.start();
    GamePlayeBusssMOde2& g = f.g();
    auto& engine_sound = *f.bus().get_component<vehicle::VehicleController>();
    EXPECT_NEAR(engine_sound.engine_sound_volume(), 0.7f, 1e-6) << "the stored volume at the start";
    engine::PrefsStore& p = f.world.prefs();
    g.Sound_OFF();
    EXPECT_EQ(SavedKeys::All_Sounds.get(p), SavedValues::AllSoundsOff);
    EXPECT_EQ(SavedKeys::MY_Sound.get(p), 0.0f);
    EXPECT_FALSE(g.Horn->enabled());
    EXPECT_NEAR(engine_sound.engine_sound_volume(), 0.7f, 1e-6);
    g.Sound_ON();
    EXPECT_EQ(SavedKeys::All_Sounds.get(p), SavedValues::AllSoundsOn);
    EXPECT_EQ(SavedKeys::MY_Sound.get(p), 1.0f);
    EXPECT_TRUE(g.Horn->enabled());
    EXPECT_NEAR(engine_sound.engine_sound_volume(), 0.7f, 1e-6);
    g.MusicOFF();
    EXPECT_FALSE(g.Bg_Music->is_playing());
    // The music button stops the level music only; the listener's volume, which would silence the
    // other sounds too, stays at full.
    EXPECT_EQ(f.world.audio().listener_volume, 1.0f);
    g.MusicPlay();
    EXPECT_TRUE(g.Bg_Music->is_playing());
}

TEST(Mode2Level, EachCompletionPaysTheSameAndThePercentageStopsAtOneHundred) {
    Mode2Fixture f(6);
    f.start();
    engine::PrefsStore& p = f.world.prefs();
    engine::LogCapture log;
    // Eleven rounds, one more than the percentage needs: it reaches 100 on the tenth and must stay
    // there on the eleventh, while the money goes on to 5500. The fill has no such stop and ends
    // near 1.1.
    for (int i = 1; i <= 11; ++i) {
        f.g().GameComplete_Mode2();
        EXPECT_EQ(SavedKeys::TotalCash.get(p), 500 * i);
        EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(p), 100 * i);
        EXPECT_EQ(SavedKeys::TotalCash_Purple.get(p), 100 * i);
        EXPECT_EQ(SavedKeys::Total_Mode_Complt_M10.get(p), std::min(10 * i, 100));
    }
    EXPECT_NEAR(SavedKeys::fillM2.get(p), 1.1f, 0.011f);
    EXPECT_TRUE(log.contains("0.100000")) << "the new fill goes to the debug log";
    // Completing level 6 sets the key numbered 6 and leaves 7 alone; the number is the level's
    // own, not that of the one after it.
    EXPECT_EQ(SavedKeys::UnlockLevelM2(6).get(p), 1);
    EXPECT_EQ(SavedKeys::UnlockLevelM2(7).get(p), 0);
    EXPECT_EQ(SavedKeys::UnlockLevel(6).get(p), 0) << "Mode 1's keys are not touched";
    EXPECT_TRUE(f.panel(0).active_self());
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
}

TEST(Mode2Level, NextLoadsMainSevenSecondsAfterThePressOnTheLastLevelElseTheNextLevel) {
    {
        Mode2Fixture f(9);
        f.start();
        // Called directly to reach the result at once, without the 17.5 s of the finish sequence,
        // so the times below count from the press.
        f.g().GameComplete_Mode2();
        f.g().Next();
        f.g().Next();  // a second press while the transition runs does nothing
        f.run_to(7.0 - kFrame);
        EXPECT_EQ(f.world.scenes().active_name(), "GamePlayBusMode2");
        // Two frames of margin here, because a requested scene takes over only at the end of a
        // frame.
        f.run_to(7.0 + 2 * kFrame);
        EXPECT_EQ(f.world.scenes().active_name(), "Main");
        // The last level has no successor, so the number must stay at 9 and not run past the list.
        EXPECT_EQ(LevelSelectionBSM2::LevelNo, 9);
    }
    {
        Mode2Fixture f(3);
        f.start();
        f.g().GameComplete_Mode2();
        f.g().Next();
        f.g().Next();
        f.run_to(3.0 + kFrame);
        EXPECT_EQ(LevelSelectionBSM2::LevelNo, 4) << "raised once, at 1.5 + 1.5 s";
        EXPECT_TRUE(f.panel(3).active_self());
        f.run_to(8.0 - kFrame);
        // The level reloads its own scene, so the active name is the same before and after; only
        // the switch count tells the reload from no load. It is 1 after the first opening and must
        // be exactly 2 at the end, despite the double press.
        EXPECT_EQ(f.world.scenes().switch_count(), 1u);
        f.run_to(8.0 + 2 * kFrame);
        EXPECT_EQ(f.world.scenes().active_name(), "GamePlayBusMode2");
        EXPECT_EQ(f.world.scenes().switch_count(), 2u);
        EXPECT_EQ(LevelSelectionBSM2::LevelNo, 4);
    }
}

TEST(Mode2Level, ACheckpointFiresOnceWithItsSoundAsTheSettingsSay) {
    struct Case {
        int all_sounds;  // 0: never stored
        bool audio_on;
    };
    for (const Case c : {Case{SavedValues::AllSoundsOn, true},
                         Case{SavedValues::AllSoundsOff, false}, Case{0, true}}) {
        SCOPED_TRACE(c.all_sounds);
        Mode2Fixture f(4);
        // Zero leaves the key unwritten, as for a player who never touched the setting; the sound
        // must then play.
        if (c.all_sounds) SavedKeys::All_Sounds.set(f.world.prefs(), c.all_sounds);
        f.start();
        engine::Object& cp = f.in_level("Checkpoint 1");
        auto* collider = cp.get_component<engine::BoxCollider>();
        f.touch(cp, [&] { return !collider->enabled(); });
        EXPECT_FALSE(cp.child(0).active_self());
        EXPECT_TRUE(cp.child(1).active_self());
        auto* ding = cp.child(1).get_component<engine::AudioSource>();
        EXPECT_EQ(ding->enabled(), c.audio_on);
        EXPECT_EQ(ding->audible(), c.audio_on);
    }
}

// Each case damages one place in a copy of the shipped level file and expects two things: the
// scene refuses to load, and the log names the exact place in the file. For a flight that is too
// short, level 0's last camera key is moved to 8 s although its introduction lasts 9.
TEST(Mode2Level, TheLevelFileMustGiveEachLevelItsFinishPoseAndTheFirstThreeTheirFlights) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        const char* says;
    };
    const std::vector<Case> cases{
        {"no finish pose", [](auto& d) { d["levels"][4]["section"].erase("finish_hold"); },
         "levels[4].section: missing \"finish_hold\""},
        {"no flight", [](auto& d) { d["levels"][1]["section"].erase("intro"); },
         "levels[1].section: missing \"intro\""},
        {"flight on level 4",
         [](auto& d) { d["levels"][4]["section"]["intro"] = d["levels"][0]["section"]["intro"]; },
         "levels[4].section.intro: only the first 3 levels"},
        {"flight too short",
         [](auto& d) { d["levels"][0]["section"]["intro"]["camera"].back()["t"] = 8.0; },
         "levels[0].section.intro.camera: the last key must be at 9"},
        {"keys out of order",
         [](auto& d) { d["levels"][2]["section"]["intro"]["camera"][1]["t"] = 0.0; },
         "levels[2].section.intro.camera[1].t: must come after"},
    };
    const auto shipped = content::default_content_paths();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test processes that run side by side out of each other's directory.
        const auto root = std::filesystem::temp_directory_path() /
                          ("busgame-mode2-" + std::to_string(::getpid()));
        // Clears what an interrupted run may have left, because the copy below does not overwrite
        // files that already exist.
        std::filesystem::remove_all(root);
        std::filesystem::copy(shipped.root, root, std::filesystem::copy_options::recursive);
        // Read afresh from the shipped file for each case, so the damage of one case does not
        // carry over into the next.
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(shipped.level_file("mode2.json")));
        c.damage(doc);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the scene reads it.
        std::ofstream(root / "levels" / "mode2.json") << doc.dump();
        {
            engine::LogCapture log;
            // Lives in an inner block with the log, so that the world is gone before its content
            // directory is deleted.
            Mode2Fixture f(0, 0, content::ContentPaths{root});
            // Loaded by hand and not through start(), which asserts that the controller exists and
            // would fail on the very outcome wanted here.
            f.world.scenes().load("GamePlayBusMode2");
            f.world.step(0);
            EXPECT_FALSE(f.controller()) << "the scene must not load";
            EXPECT_TRUE(log.contains(c.says));
        }
        std::filesystem::remove_all(root);
    }
}
