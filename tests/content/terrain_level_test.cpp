// The ten pick-up levels through the real "SampleScene terrain" scene, on the
// virtual clock: the level start and level 0's introduction with Skip, each kind
// of stop's timeline and drag, the cut-scenes' hold and release, the fail zones,
// the result, pause and the leaving buttons; and the scene's data: every stop's
// pose, passengers and markers where the handler's table numbers them, the fail
// zones off the road, the passengers' walk and the door.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_paths.h"
#include "content/scenes/terrain_scene_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_lookup.h"
#include "game/second_campaign/level_selection_2.h"
#include "game/second_campaign/passenger_gait.h"
#include "game/services/saved_keys.h"
#include "terrain_fixture.h"
#include "vehicle/autopilot.h"
#include "vehicle/mobile_input_mode.h"
#include "vehicle/waypoint_follower.h"

using content_test::TerrainFixture;
using Kind = Player_2::Kind;

namespace {

constexpr double kFrame = TerrainFixture::kFrame;
// Timed events are checked one margin before and one margin after they are due. The clock moves in
// whole frames and a contact is noticed at the end of a step, so a check exactly on the due time
// could fall on either side of it. Three frames absorb that and still fix the time closely.
constexpr double kMargin = 3 * kFrame;

// Compares the whole text of an entry, so a line that merely contains the wanted words does not
// count.
bool wrote(const engine::LogCapture& log, const std::string& line) {
    return std::any_of(log.entries().begin(), log.entries().end(),
                       [&](const engine::LogEntry& e) { return e.text == line; });
}

// Both halves must agree: the follower moves the passenger, and "Manwalk" is the flag on the
// passenger's own animator. The passenger must carry both components, as neither lookup is checked
// for null. The drawn figure has a separate animator with its own "walk" flag, which the last
// scene test reads.
bool walking(engine::Object& passenger) {
    return passenger.get_component<vehicle::WaypointFollower>()->enabled() &&
           passenger.get_component<engine::Animator>()->get_bool("Manwalk");
}

// Returns a reference into the table itself, not a copy, so the row can be handed on to index_of.
// An unknown tag throws, which fails the calling test with the tag's name instead of letting it go
// on with a wrong row.
const Player_2::Stop& row_of(const std::string& tag) {
    for (const auto& r : Player_2::kStops) {
        if (tag == r.tag) return r;
    }
    throw std::runtime_error("no stop " + tag);
}

// --- the level start -----------------------------------------------------------------

TEST(Gameplay2Start, LevelZerosSkipEndsThePictureAtOnceAndTheControlsComeBackAt30Seconds) {
    TerrainFixture f(0);
    f.load();
    Gameplay2& g = f.g();
    EXPECT_TRUE(f.shown(*g.level1anim));
    EXPECT_FALSE(f.shown(*g.rcccam));
    EXPECT_FALSE(f.shown(*g.ui));
    EXPECT_TRUE(f.shown(*g.skip));
    EXPECT_FALSE(g.driving());
    EXPECT_NEAR(f.body().drag(), Player_2::kLevel0Drag, 1e-6);
    engine::Button* skip = engine::find_button(f.world, "Skip");
    ASSERT_TRUE(skip && skip->click());
    EXPECT_FALSE(f.shown(*g.level1anim));
    EXPECT_TRUE(f.shown(*g.rcccam));
    EXPECT_FALSE(f.shown(*g.ui)) << "Skip ends the picture only";
    EXPECT_TRUE(f.shown(*g.skip));
    // ... and says how long the controls still wait.
    ASSERT_TRUE(g.controls_in);
    EXPECT_TRUE(f.shown(g.controls_in->object()));
    // The countdown rounds up: 10.5 s after the start 19.5 s remain, and the text reads 20. Three
    // frames before the end it still reads 1, so it does not show 0 while the controls are held
    // back.
    f.run_to(f.started, 10.5);
    EXPECT_EQ(g.controls_in->text(), "Controls in 20 s");
    f.run_to(f.started, Gameplay2::kIntroSeconds - kMargin);
    EXPECT_FALSE(f.shown(*g.ui));
    EXPECT_TRUE(f.shown(*g.skip));
    EXPECT_EQ(g.controls_in->text(), "Controls in 1 s");
    f.run_to(f.started, Gameplay2::kIntroSeconds + kMargin);
    EXPECT_TRUE(f.shown(*g.ui));
    EXPECT_FALSE(f.shown(*g.skip));
    EXPECT_FALSE(f.shown(g.controls_in->object()));
    EXPECT_TRUE(g.driving());

    // Unskipped, the picture runs the whole 30 s.
    TerrainFixture u(0);
    // A second fixture with a scene of its own is needed, because Skip has already ended the
    // picture in the first one.
    u.load();
    u.run_to(u.started, Gameplay2::kIntroSeconds - kMargin);
    EXPECT_TRUE(u.shown(*u.g().level1anim));
    EXPECT_FALSE(u.shown(*u.g().rcccam));
    u.run_to(u.started, Gameplay2::kIntroSeconds + kMargin);
    EXPECT_FALSE(u.shown(*u.g().level1anim));
    EXPECT_TRUE(u.shown(*u.g().rcccam));
}

TEST(Gameplay2Start, TheOtherLevelsDriveAtOnceFromTheirStartWithTheScenesDrag) {
    // Three sample levels from the start, middle and end of the range. The levels checked as
    // hidden below, 0, 3 and 8, share no number with them, so the inner loop needs no exception
    // for the level being played.
    for (const int level : {1, 5, 9}) {
        SCOPED_TRACE(level);
        TerrainFixture f(level);
        f.load();
        Gameplay2& g = f.g();
        EXPECT_TRUE(f.shown(g.levels[level]));
        for (int other : {0, 3, 8}) EXPECT_FALSE(f.shown(g.levels[other])) << other;
        EXPECT_LT(distance(f.bus().transform().position(),
                           g.start_Position[level].transform().position()),
                  0.3f);
        EXPECT_TRUE(f.shown(*g.rcccam));
        EXPECT_FALSE(f.shown(*g.skip));
        EXPECT_FALSE(f.shown(*g.level1anim));
        EXPECT_TRUE(g.driving());
        EXPECT_NEAR(f.body().drag(), 0.01f, 1e-6) << "the scene's drag, not level 0's";
    }
}

// --- the stops ------------------------------------------------------------------------------

TEST(Gameplay2Stops, EachKindHoldsTheBusInItsPoseAndEndsAsItsKindDoes) {
    // All times are seconds from the moment of contact, and -1 means that the event does not
    // happen at that stop. A row has either a release time or the pair of celebration and
    // completion: "3levelp" lets the bus go at 7 s, while "3leveld" celebrates at 7 s, completes
    // the level at 13 s and does not release the bus.
    const struct {
        const char* tag;
        double released;   // drag 0 and the controls back, or -1
        double completes;  // Complete, or -1
        double fire;       // the celebration shown, or -1
        bool door_stays_open;
    } stops[] = {
        {"1level", -1, 12.0, 8.0, true},     {"2level", -1, 11.0, 7.0, true},
        {"3levelp", 7.0, -1, -1, false},     {"4levelp", 7.0, -1, -1, false},
        {"9leveld", 7.0, -1, -1, false},     {"3leveld", -1, 13.0, 7.0, false},
        {"10leveld1", -1, 13.0, 7.0, false},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.tag);
        const Player_2::Stop& row = row_of(s.tag);
        const int k = Player_2::index_of(row);
        TerrainFixture f(row.level);
        f.load();
        // Level 0 withholds its controls and driving camera for the whole introduction. Waiting
        // until they are back means that the checks after the contact see them taken away by the
        // stop, and not still missing from the introduction.
        if (row.level == 0) f.run_to(f.started, Gameplay2::kIntroSeconds + kMargin);
        Gameplay2& g = f.g();
        engine::PrefsStore& prefs = f.world.prefs();
        // Two separate ways of dividing the kinds. Boarding and PickUp take passengers in; PickUp
        // and DropOff use the handler's bcam, while the others use the stop camera on the bus. So
        // a PickUp is in both groups, and a stop that is neither shows the leavers through the
        // stop camera.
        const bool boards = row.kind == Kind::Boarding || row.kind == Kind::PickUp;
        const bool own_view = row.kind == Kind::PickUp || row.kind == Kind::DropOff;
        engine::Object& stop_camera = f.bus().child(Player_2::kStopCamera);
        engine::Object& leavers = row.second_leavers ? *g.dropman2 : *f.handler().dropman;
        // The stop's drag on the body is the sign that the handler has taken the contact, and the
        // time returned is the zero point for the checks below. The sign works because the bus
        // arrives with a drag different from the row's.
        const double t0 = f.touch(f.in_level(std::string("Stop ") + s.tag),
                                  [&] { return std::abs(f.body().drag() - row.drag) < 1e-6; });
        EXPECT_LT(distance(f.bus().transform().position(), g.pickpos[k].transform().position()),
                  0.3f);
        // Markers and passengers come in pairs, so stop k owns entries 2k and 2k + 1, while the
        // held poses have one entry per stop. For "3levelp" k is 2: pose 2, with markers and
        // passengers 4 and 5.
        EXPECT_FALSE(f.shown(g.parking[2 * k]));
        EXPECT_FALSE(f.shown(g.parking[2 * k + 1]));
        EXPECT_TRUE(f.door().get_bool("Dooropner"));
        EXPECT_TRUE(walking(g.Pasengers[2 * k]));
        EXPECT_TRUE(walking(g.Pasengers[2 * k + 1]));
        EXPECT_FALSE(g.driving());
        EXPECT_FALSE(f.shown(*g.rcccam));
        EXPECT_EQ(f.shown(*f.handler().bcam), own_view);
        EXPECT_EQ(f.shown(stop_camera), !own_view);
        if (!boards) {
            EXPECT_TRUE(f.shown(leavers));
            EXPECT_FALSE(f.shown(*g.man));
        }
        if (row.kind == Kind::PickUp) {
            f.run_to(t0, 6.0 - kMargin);
            EXPECT_FALSE(f.shown(*g.man));
            f.run_to(t0, 6.0 + kMargin);
            EXPECT_TRUE(f.shown(*g.man)) << "aboard and seated";
        }
        if (s.released > 0) {
            f.run_to(t0, s.released - kMargin);
            EXPECT_NEAR(f.body().drag(), row.drag, 1e-6);
            EXPECT_FALSE(g.driving());
            f.run_to(t0, s.released + kMargin);
            EXPECT_NEAR(f.body().drag(), Player_2::kReleaseDrag, 1e-6)
                << "drag 0, not what the bus had before the stop";
            EXPECT_TRUE(g.driving());
            EXPECT_TRUE(f.shown(*g.rcccam));
            EXPECT_FALSE(f.shown(*f.handler().bcam));
            EXPECT_FALSE(f.door().get_bool("Dooropner"));
            // 16 s is later than the latest completion in the table, 13 s, so a level completed by
            // mistake at this stop would have been recorded by now. The checks after this branch
            // belong to stops that end the level, hence the continue.
            f.run_to(t0, 16.0);
            EXPECT_EQ(SavedKeys::UnlockLevel(row.level).get(prefs), 0) << "a stop before the last";
            continue;
        }
        f.run_to(t0, s.fire - kMargin);
        EXPECT_FALSE(f.shown(*f.handler().fire));
        f.run_to(t0, s.fire + kMargin);
        EXPECT_TRUE(f.shown(*f.handler().fire));
        // Just before completion nothing is saved yet and sound1 is still on. One margin later the
        // unlock is stored, the loading screen is up, and sound has taken the place of sound1.
        f.run_to(t0, s.completes - kMargin);
        EXPECT_EQ(SavedKeys::UnlockLevel(row.level).get(prefs), 0);
        EXPECT_TRUE(f.shown(*g.sound1));
        EXPECT_NEAR(f.body().drag(), row.drag, 1e-6) << "held to the end";
        f.run_to(t0, s.completes + kMargin);
        EXPECT_EQ(SavedKeys::UnlockLevel(row.level).get(prefs), 1);
        EXPECT_TRUE(f.shown(*g.Loading));
        EXPECT_TRUE(f.shown(*g.sound));
        EXPECT_FALSE(f.shown(*g.sound1));
        // What the door does depends on the stop: at "1level" and "2level" it is still open when
        // the level completes, while at "3leveld" and "10leveld1" it has been shut by then.
        EXPECT_EQ(f.door().get_bool("Dooropner"), s.door_stays_open);
        EXPECT_TRUE(f.shown(stop_camera)) << "the stop's view is never taken away";
    }
}

// Levels count from 0 but the tags count from 1, so "9levelp1" is a stop of level 8. The markers
// and arrows are checked before the contact as well as after it, since the states afterwards would
// prove nothing if the scene started with them.
TEST(Gameplay2Stops, TheSecondPickUpOfLevel8SwapsTheArrowsAndShowsTheDropOffsMarkers) {
    TerrainFixture f(8);
    f.load();
    Gameplay2& g = f.g();
    for (int m : Player_2::kRevealedMarkers) EXPECT_FALSE(f.shown(g.parking[m])) << m;
    EXPECT_TRUE(f.shown(g.parking[28]));
    EXPECT_FALSE(f.shown(g.arrow[0]));
    EXPECT_TRUE(f.shown(g.arrow[1]));
    // Any drag above 29 means that the bus is held: a bus driving with the scene's drag has 0.01,
    // so the threshold cannot be met before the contact.
    f.touch(f.in_level("Stop 9levelp1"), [&] { return f.body().drag() > 29.0f; });
    for (int m : Player_2::kRevealedMarkers) EXPECT_TRUE(f.shown(g.parking[m])) << m;
    EXPECT_TRUE(f.shown(g.arrow[0]));
    EXPECT_FALSE(f.shown(g.arrow[1]));
}

// --- the cut-scenes -----------------------------------------------------------------------------

TEST(Gameplay2CutScenes, EachShotHoldsTheBusByDrag5ForItsWaitAndSkipOnlyBringsTheCameraBack) {
    for (std::size_t i = 0; i < Player_2::kCutScenes.size(); ++i) {
        const Player_2::CutScene& row = Player_2::kCutScenes[i];
        SCOPED_TRACE(row.tag);
        // The level file puts cut-scene i in level i + 2.
        TerrainFixture f(static_cast<int>(i) + 2);
        f.load();
        Gameplay2& g = f.g();
        // A negative anim in the row stands for the separate cam8 object and is not an index, so
        // it must be tested before anim is indexed with it.
        engine::Object& shot = row.anim < 0 ? *g.cam8 : g.anim[row.anim];
        engine::Object& marker = g.boxanim[row.marker];
        EXPECT_TRUE(f.shown(marker));
        // 0.8 is neither the drag of the cut-scene, 5, nor that of the release, 0. The check after
        // the wait can therefore tell a drag set to 0 from one restored to what it was before.
        f.body().set_drag(0.8f);
        const double t0 = f.touch(f.in_level(std::string("Cut-scene ") + row.tag), [&] {
            return std::abs(f.body().drag() - Player_2::kCutSceneDrag) < 1e-6;
        });
        EXPECT_TRUE(f.shown(shot));
        EXPECT_TRUE(shot.get_component_in_children<engine::Camera>()->enabled());
        EXPECT_FALSE(f.shown(*g.rcccam));
        EXPECT_FALSE(f.shown(marker));
        EXPECT_FALSE(g.driving());
        EXPECT_TRUE(f.shown(*g.skip));
        // Skip is pressed in the first cut-scene and left alone in the others, yet all of them go
        // through the same timing checks below. That shows that Skip does not shorten the wait:
        // the shot stays active and the bus stays held until the row's time is over.
        if (i == 0) {
            g.Skip();
            EXPECT_TRUE(f.shown(*g.rcccam)) << "the driving view over the shot";
            EXPECT_FALSE(f.shown(g.controls_in->object())) << "no introduction waits here";
            EXPECT_TRUE(f.shown(shot));
            EXPECT_FALSE(g.driving());
        }
        f.run_to(t0, row.wait - kMargin);
        EXPECT_NEAR(f.body().drag(), Player_2::kCutSceneDrag, 1e-6);
        EXPECT_TRUE(f.shown(shot));
        f.run_to(t0, row.wait + kMargin);
        EXPECT_FALSE(f.shown(shot));
        EXPECT_TRUE(f.shown(*g.rcccam));
        EXPECT_FALSE(f.shown(*g.skip));
        EXPECT_NEAR(f.body().drag(), Player_2::kReleaseDrag, 1e-6);
        EXPECT_TRUE(g.driving());
    }
}

// --- the results
// -----------------------------------------------------------------------------------

TEST(Gameplay2Results, DrivingOffTheRoadHidesTheBusAndShowsTheFailedPanel4AndAHalfSecondsLater) {
    TerrainFixture f(1);
    f.load();
    Gameplay2& g = f.g();
    // Off the road to the right, onto the rough ground beside the lead-in.
    const engine::Vec3 at = f.bus().transform().position();
    // The points are offsets along the world's axes from where the bus stands: 10 straight ahead
    // in z, then drifting sideways to x = 12 and x = 16. The bus has to drive into the zone by
    // physics here, whereas the next test simply places it in one.
    f.bus().add_component<vehicle::Autopilot>().set_route({at, at + engine::Vec3{0, 0, 10},
                                                           at + engine::Vec3{12, 0, 30},
                                                           at + engine::Vec3{16, 0, 60}});
    ASSERT_TRUE(f.world.run_until([&] { return !f.bus().active_self(); }, 30.0, kFrame))
        << "the bus never reached a fail zone";
    // The bus going inactive is the visible sign of the failure, so the 4.5 s until the failed
    // panel are counted from here.
    const double t0 = f.world.time().time();
    EXPECT_TRUE(f.shown(*g.Loading));
    EXPECT_TRUE(f.shown(*g.sound));
    EXPECT_FALSE(f.shown(*g.sound1));
    f.run_to(t0, 4.5 - kMargin);
    EXPECT_FALSE(f.shown(*g.failed));
    f.run_to(t0, 4.5 + kMargin);
    EXPECT_TRUE(f.shown(*g.failed));
    EXPECT_FALSE(f.shown(*g.Loading));
    EXPECT_EQ(SavedKeys::UnlockLevel(1).get(f.world.prefs()), 0);
    // A failed level cannot be paused: resume would free a bus that is gone.
    g.Pause();
    // Pause takes 4.5 s to bring up its panel, so a pause that was wrongly accepted would have
    // shown it within these 5 s.
    f.world.run_for(5.0);
    EXPECT_FALSE(f.shown(*g.resume));
}

TEST(Gameplay2Results, AFailDuringTheLastStopsCelebrationLeavesTheLevelUncompleted) {
    TerrainFixture f(2);
    f.load();
    const double t0 = f.touch(f.in_level("Stop 3leveld"), [&] { return f.body().drag() > 29.0f; });
    // At "3leveld" the celebration starts at 7 s and the level completes at 13 s, so failing at 10
    // s falls between the two with the completion still pending. The failed panel is then due at
    // about 14.5 s, and a completion that was not cancelled would show its panel at 18 s. The
    // check at 20 s is past both.
    f.run_to(t0, 10.0);
    f.touch(f.in_level("Fail Zone 1"), [&] { return !f.bus().active_self(); });
    f.run_to(t0, 20.0);
    EXPECT_EQ(SavedKeys::UnlockLevel(2).get(f.world.prefs()), 0);
    EXPECT_TRUE(f.shown(*f.g().failed));
    EXPECT_FALSE(f.shown(*f.g().Complet));
}

TEST(Gameplay2Results, CompleteUnlocksAtOnceForBothListsShowsTheVictoryAndPaysNothing) {
    TerrainFixture f(4);
    f.load();
    Gameplay2& g = f.g();
    engine::PrefsStore& p = f.world.prefs();
    // A balance other than zero lets the check at the end notice a reset as well as a payment.
    SavedKeys::TotalCash.set(p, 120);
    // The clock is frozen beforehand to show that Complete itself puts the time scale back to 1.
    // The waits that follow are measured on that clock.
    f.world.time().set_time_scale(0.0f);
    g.Complete();
    const double t0 = f.world.time().time();
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    EXPECT_TRUE(wrote(f.log, "Game_Leevl"));
    EXPECT_EQ(SavedKeys::UnlockLevel(4).get(p), 1);
    EXPECT_TRUE(f.shown(*g.Loading));
    // The screens follow one another from the call: loading until 3.5 s, the victory from 3.5 to 5
    // s, then the completed panel. Each one is hidden when the next appears.
    f.run_to(t0, 3.5 - kMargin);
    EXPECT_FALSE(f.shown(*g.victy));
    f.run_to(t0, 3.5 + kMargin);
    EXPECT_TRUE(f.shown(*g.victy));
    EXPECT_FALSE(f.shown(*g.Loading));
    f.run_to(t0, 5.0 - kMargin);
    EXPECT_FALSE(f.shown(*g.Complet));
    f.run_to(t0, 5.0 + kMargin);
    EXPECT_TRUE(f.shown(*g.Complet));
    EXPECT_FALSE(f.shown(*g.victy));
    EXPECT_EQ(SavedKeys::TotalCash.get(p), 120);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(p), 0);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(p), 0);
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M2.get(p), 0) << "no Mode 1 progress";
    // One result: the bus stays, the victory does not run again.
    g.Fail();
    g.Complete();
    // 6 s is longer than the 4.5 s a failure needs to show its panel, so a second result that was
    // not ignored would be visible by now.
    f.world.run_for(6.0);
    EXPECT_TRUE(f.bus().active_self());
    EXPECT_FALSE(f.shown(*g.failed));
    EXPECT_TRUE(f.shown(*g.Complet));
}

// --- pause and leaving
// ------------------------------------------------------------------------------

TEST(Gameplay2Pause, PauseHoldsTheBusByDrag30AndResumeGivesDrag0WhateverItWas) {
    TerrainFixture f(5);
    f.load();
    Gameplay2& g = f.g();
    // 2.5 differs from both the pause's 30 and the 0 of driving, so Resume is seen to set a fixed
    // drag and not to give back the earlier one.
    f.body().set_drag(2.5f);
    engine::Button* pause = engine::find_button(f.world, "Pause");
    ASSERT_TRUE(pause && pause->click());
    const double t0 = f.world.time().time();
    EXPECT_NEAR(f.body().drag(), Gameplay2::kPauseDrag, 1e-6);
    EXPECT_FALSE(f.shown(*g.ui));
    EXPECT_TRUE(f.shown(*g.Loading));
    f.run_to(t0, 4.5 - kMargin);
    EXPECT_FALSE(f.shown(*g.resume));
    f.run_to(t0, 4.5 + kMargin);
    EXPECT_TRUE(f.shown(*g.resume));
    EXPECT_FALSE(f.shown(*g.Loading));
    EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "never frozen";
    engine::Button* resume = engine::find_button(f.world, "Resume");
    ASSERT_TRUE(resume && resume->click());
    EXPECT_NEAR(f.body().drag(), Gameplay2::kDriveDrag, 1e-6);
    EXPECT_TRUE(f.shown(*g.ui));
    EXPECT_FALSE(f.shown(*g.resume));
}

TEST(Gameplay2Leaving, NextRaisesTheLevelOnceAndReloadsAtOnceWithoutAnAd) {
    TerrainFixture f(3);
    f.load();
    f.g().Complete();
    // The completed panel appears 5 s after Complete, so 5.5 s reaches the point where a player
    // could press Next.
    f.world.run_for(5.5);
    f.g().Next();
    f.g().Next();  // a second tap in the same frame does nothing
    EXPECT_EQ(LevelSelection_2::LevelNo, 4);
    EXPECT_TRUE(wrote(f.log, "................Not Going to else........................"));
    // The scene change requested by Next takes effect in a step, which is why the second call
    // above still reached the same controller. LevelNo went from 3 to 4 and not to 5.
    f.world.step(kFrame);
    EXPECT_EQ(f.world.scenes().active_name(), "SampleScene terrain");
    // The scene's name is the same before and after a reload, so the count is what proves it: one
    // switch for the fixture's opening and one for Next. The controller is then fetched again,
    // because the one used before belonged to the old scene.
    EXPECT_EQ(f.world.scenes().switch_count(), 2u);
    ASSERT_TRUE(f.controller());
    EXPECT_EQ(f.g().level(), 4);
}

// Level 9 is the last of the ten, so there is no level 10 to move on to. The number must stay at
// 9, and the log line of the ordinary path must be absent.
TEST(Gameplay2Leaving, NextOnTheLastLevelLoadsMainMenuAndLeavesTheLevelNumber) {
    TerrainFixture f(9);
    f.load();
    f.g().Complete();
    f.world.run_for(5.5);
    f.g().Next();
    f.world.step(kFrame);
    EXPECT_EQ(f.world.scenes().active_name(), "main menu");
    EXPECT_EQ(LevelSelection_2::LevelNo, 9);
    EXPECT_FALSE(wrote(f.log, "................Not Going to else........................"));
}

TEST(Gameplay2Leaving, RestartAndHomeWaitFiveSecondsUnfrozen) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "Restart" : "Home");
        TerrainFixture f(6);
        f.load();
        f.world.time().set_time_scale(0.0f);
        restart ? f.g().Restart() : f.g().Home();
        EXPECT_EQ(f.world.time().time_scale(), 1.0f);
        EXPECT_TRUE(f.shown(*f.g().Loading));
        // The two runs add up to 5 s plus one margin, with the check between them just before the
        // wait ends. The extra step gives the requested scene change a frame in which to happen.
        f.world.run_for(5.0 - kMargin);
        EXPECT_EQ(f.world.scenes().switch_count(), 1u);
        f.world.run_for(2 * kMargin);
        f.world.step(kFrame);
        EXPECT_EQ(f.world.scenes().switch_count(), 2u);
        EXPECT_EQ(f.world.scenes().active_name(), restart ? "SampleScene terrain" : "main menu");
        EXPECT_EQ(LevelSelection_2::LevelNo, 6);
    }
}

TEST(Gameplay2Hud, HornAndInputModes) {
    TerrainFixture f(2);
    f.load();
    engine::World& w = f.world;
    engine::Button* horn = engine::find_button(w, "Horn");
    ASSERT_TRUE(horn && horn->press());
    EXPECT_TRUE(f.g().AS->is_playing());
    ASSERT_TRUE(horn->release());
    EXPECT_FALSE(f.g().AS->is_playing());
    const struct {
        const char* button;
        int stored;
        vehicle::MobileInputMode mode;
    } modes[] = {{"Touch", 1, vehicle::MobileInputMode::TouchButtons},
                 {"Steering", 0, vehicle::MobileInputMode::SteeringWheel}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.button);
        // 7 is neither of the values the buttons store, so a click that wrote nothing would be
        // noticed. Without it, a value left from the scene's start or from the previous row could
        // pass by chance.
        SavedKeys::MyControl.set(w.prefs(), 7);
        engine::Button* b = engine::find_button(w, m.button);
        ASSERT_TRUE(b && b->click());
        EXPECT_EQ(SavedKeys::MyControl.get(w.prefs()), m.stored);
        EXPECT_EQ(vehicle::mobile_input_mode(w), m.mode);
    }
}

// --- the scene's data
// ----------------------------------------------------------------------------------

bool under(const engine::Object& o, const engine::Object& root) {
    // The search starts at the parent, so an object does not count as being under itself, and one
    // without a parent gives false.
    for (const engine::Object* p = o.parent(); p; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

bool inside(const engine::Object& volume, engine::Vec3 p) {
    const engine::Vec3 size = volume.get_component<engine::BoxCollider>()->size();
    // Undoing the volume's rotation turns the point into the box's own axes, where a turned box
    // can be tested by its half sizes. With a size of 4 in x, local.x may run from -2 to 2, edges
    // included. Height is left out, and the box is taken to be centred on its object.
    const engine::Vec3 local =
        volume.transform().rotation().conjugate().rotate(p - volume.transform().position());
    return std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.z / 2;
}

TEST(Gameplay2Scene, EveryStopsPosePassengersAndMarkersAreWhereTheHandlersTableNumbersThem) {
    TerrainFixture f(0);
    f.load();
    Gameplay2& g = f.g();
    // Two passengers and two markers for each of 22 held poses. These are assertions that stop the
    // test, because the loop below indexes the lists without checking.
    ASSERT_EQ(g.Pasengers.size(), 44u);
    ASSERT_EQ(g.pickpos.size(), 22u);
    ASSERT_EQ(g.parking.size(), 44u);
    for (const auto& row : Player_2::kStops) {
        SCOPED_TRACE(row.tag);
        const int k = Player_2::index_of(row);
        engine::Object* volume =
            g.levels[row.level].find_descendant(std::string("Stop ") + row.tag);
        ASSERT_TRUE(volume);
        EXPECT_EQ(volume->tag(), row.tag);
        const engine::Transform& pose = g.pickpos[k].transform();
        EXPECT_TRUE(inside(*volume, pose.position())) << "held inside its own volume";
        // Each passenger's path meets the door of the bus held there.
        const content::Pose hold{pose.position(), pose.rotation().yaw_degrees()};
        const engine::Vec3 door = content::terrain_scene::door_point(hold);
        for (int j = 0; j < 2; ++j) {
            engine::Object& p = g.Pasengers[2 * k + j];
            EXPECT_TRUE(under(p, g.levels[row.level])) << "in its level's world";
            const auto& path = p.get_component<vehicle::WaypointFollower>()->path();
            const bool boards = row.kind == Kind::Boarding || row.kind == Kind::PickUp;
            // A boarding passenger's path ends at the door and a leaving one's begins there, so
            // the end to compare depends on the kind. Heights are set to zero in the comparison,
            // as only the place on the ground matters.
            const engine::Vec3 end = boards ? path.back() : path.front();
            EXPECT_LT(distance(engine::Vec3{end.x, 0, end.z}, engine::Vec3{door.x, 0, door.z}),
                      0.2f);
            EXPECT_FALSE(walking(p)) << "nobody walks before the bus arrives";
            EXPECT_LT(distance(g.parking[2 * k + j].transform().position(), pose.position()),
                      10.0f);
        }
    }
}

TEST(Gameplay2Scene, TheRoutesKeepOffTheFailZonesAndTheHillsAndEndPastEveryStop) {
    std::string error;
    const auto layout = content::load_mode_layout(
        content::default_content_paths().level_file("gameplay2.json"), error);
    ASSERT_TRUE(layout) << error;
    const auto levels = content::terrain_scene::read_levels(*layout);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& l = levels[i];
        const auto& route = l.layout->route;
        std::vector<engine::Vec3> points;
        for (std::size_t s = 0; s + 1 < route.size(); ++s) {
            const engine::Vec3 d = route[s + 1] - route[s];
            // Samples each segment about once per metre: a length of 7.6 gives 7 steps of about
            // 1.09. The lower limit of 1 keeps a segment shorter than a metre from dividing by
            // zero. A segment's end is not added, since the next one starts with it.
            const int n = std::max(1, static_cast<int>(d.length()));
            for (int t = 0; t < n; ++t)
                points.push_back(route[s] + d * (static_cast<float>(t) / n));
        }
        for (const auto& zone : l.fail_zones) {
            const auto rot = zone.pose.rotation().conjugate();
            for (const engine::Vec3& p : points) {
                // The point is moved into the zone's own axes, so a turned zone can be tested by
                // its half sizes. For a zone 4 wide, points less than 2 + 1.3 = 3.3 from its
                // middle line are refused, as long as they also lie within its length.
                const engine::Vec3 q = rot.rotate(p - zone.pose.position);
                // With the bus's half width: the zone stays clear of its flank.
                ASSERT_FALSE(std::abs(q.x) < zone.size.x / 2 + 1.3f &&
                             std::abs(q.z) < zone.size.z / 2)
                    << "the route crosses a fail zone at " << p.x << ", " << p.z;
            }
        }
        for (const auto& hill : l.hills) {
            for (const engine::Vec3& p : points)
                ASSERT_GT(distance(p, hill.centre), hill.radius + 5.0f) << "a hill on the road";
        }
        // Every stop's hold lies on the route, so the autopilot drives into it.
        for (const auto& s : l.stops) {
            // With samples roughly a metre apart, a hold on the route is about half a metre from
            // the nearest one at most, which leaves room within the limit of 1. The list must not
            // be empty, because the result is dereferenced.
            const auto nearest =
                std::min_element(points.begin(), points.end(), [&](auto a, auto b) {
                    return distance(a, s.hold.position) < distance(b, s.hold.position);
                });
            EXPECT_LT(distance(*nearest, engine::Vec3{s.hold.position.x, 0, s.hold.position.z}),
                      1.0f)
                << s.row->tag;
        }
    }
}

TEST(Gameplay2Scene, AWalkingPassengerMovesAlongItsPathDrawnWalkingAndTheDoorOpens) {
    TerrainFixture f(2);
    f.load();
    Gameplay2& g = f.g();
    engine::Object& boarder = g.Pasengers[4];  // "3levelp"
    auto* gait = boarder.get_component<PassengerGait>();
    engine::Object& figure = *gait->figure;
    const engine::Vec3 from = boarder.transform().position();
    EXPECT_TRUE(figure.active_self());
    EXPECT_FALSE(gait->walking());
    // The figure's own animator: the person shape swings its legs while "walk" is set.
    const auto drawn_walking = [](engine::Object& fig) {
        return fig.get_component<engine::Animator>()->get_bool("walk");
    };
    EXPECT_FALSE(drawn_walking(figure));
    EXPECT_FALSE(f.door().get_bool("open"));
    // The threshold is 4 here and 29 at "3leveld" because the two stops hold the bus with
    // different drags. Both are far above the drag of a bus that is driving.
    const double t0 = f.touch(f.in_level("Stop 3levelp"), [&] { return f.body().drag() > 4.0f; });
    f.run_to(t0, 2.0);
    EXPECT_GT(distance(boarder.transform().position(), from), 2.0f) << "it walks its path";
    EXPECT_TRUE(drawn_walking(figure));
    EXPECT_TRUE(f.door().get_bool("open")) << "the door's leaves open";
    // The stop releases the bus at 7 s, so at 6.5 s the passenger must already be gone while the
    // bus still stands.
    f.run_to(t0, 6.5);
    EXPECT_FALSE(figure.active_self()) << "boarded: gone into the bus before it leaves";
    EXPECT_FALSE(drawn_walking(figure));

    // A passenger getting off is in the bus until it steps out.
    engine::Object& leaver = g.Pasengers[6];  // "3leveld"
    auto* out = leaver.get_component<PassengerGait>();
    EXPECT_FALSE(out->figure->active_self());
    const double t1 = f.touch(f.in_level("Stop 3leveld"), [&] { return f.body().drag() > 29.0f; });
    // The contact switches the passenger's walk on; one more step lets the gait react and show the
    // figure.
    f.world.step(kFrame);
    EXPECT_TRUE(out->figure->active_self());
    // 9 s lies after the walk and before the completion at 13 s, so the passenger is seen standing
    // and the door shut while the level is still running.
    f.run_to(t1, 9.0);
    const auto& path = leaver.get_component<vehicle::WaypointFollower>()->path();
    EXPECT_LT(distance(leaver.transform().position(), path.back()), 0.2f) << "at its place";
    EXPECT_TRUE(out->figure->active_self());
    EXPECT_FALSE(drawn_walking(*out->figure)) << "it stands at its place";
    EXPECT_FALSE(f.door().get_bool("open")) << "the door shut again";
}

}  // namespace
