// The five Gameplay levels through the real "MOde_Raxo" scene, on the virtual
// clock: the introductions, each stop's hold and each finish's time to the
// result, the payment after the unlock, the fail zones, pause and resume, the
// leaving buttons, the HUD, and the two trigger handler variants.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"
#include "engine/world.h"
#include "game/second_campaign/door_walk.h"
#include "game/second_campaign/level_selection.h"
#include "game/second_campaign/level_selection_d.h"
#include "game/second_campaign/player.h"
#include "game/second_campaign/player_md.h"
#include "game/services/saved_keys.h"
#include "gameplay_fixture.h"
#include "vehicle/autopilot.h"
#include "vehicle/mobile_input_mode.h"

using content_test::GameplayFixture;

namespace {

// The fixture's frame length, kept under a short name so that every wait below steps by the same
// amount as the scene.
constexpr double kFrame = GameplayFixture::kFrame;
// Timed checks bracket an event with this slack: one look at T - kMargin, then a run of 2 *
// kMargin to T + kMargin. Contacts and routines land on whole frames, so two frames either way
// absorb the rounding while still pinning the event to its time.
constexpr double kMargin = 2 * kFrame;

// The debug log carries exactly this line.
bool wrote(const engine::LogCapture& log, const std::string& line) {
    // The whole text must be equal, so a longer line that merely contains "Fail" does not count.
    return std::any_of(log.entries().begin(), log.entries().end(),
                       [&](const engine::LogEntry& e) { return e.text == line; });
}

// Asks for audible(), not is_playing(): a source told to play on an object that is not shown does
// not pass here. The pause test needs that other question and asks is_playing() itself. The object
// must carry an AudioSource, as the pointer is not checked.
bool playing(engine::Object& o) {
    return o.get_component<engine::AudioSource>()->audible();
}

// load() returns once the driving camera has gone off, so the waits count from the start of the
// introduction. For a length L the checks fall at L - kMargin, with camera and driving still off,
// and at L + kMargin, with both on, the introduction's object gone and the waiting passengers out.
TEST(GameplayIntroductions, EachHoldsTheDrivingCameraOffForItsLevelsTime) {
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        GameplayFixture f(level);
        f.load();
        const double length = Gameplay::kIntroSeconds[static_cast<std::size_t>(level)];
        EXPECT_TRUE(f.shown(f.g().anim[level]));
        EXPECT_TRUE(f.shown(f.g().Levels[level]));
        f.world.run_for(length - kMargin);
        EXPECT_FALSE(f.driving_camera().enabled());
        EXPECT_FALSE(f.g().driving());
        f.world.run_for(2 * kMargin);
        EXPECT_TRUE(f.driving_camera().enabled());
        EXPECT_TRUE(f.g().driving());
        EXPECT_FALSE(f.shown(f.g().anim[level]));
        EXPECT_TRUE(f.shown(f.g().mansit[level]));
        // Level 0 keeps the scene's sky; the others take the evening one.
        EXPECT_EQ(f.world.render_settings().sky == f.g().skybox, level != 0);
    }
}

// Whether an introduction may be skipped depends on state that outlives a scene, so the test needs
// two fixtures in turn: one that watches level 0 or 3 to its end, then a second that finds it
// already seen.
TEST(GameplayIntroductions, OneSeenToItsEndEndsOnSkipTheNextTimeAsItsLastSecondWould) {
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        // Cleared for each level, because the record is shared by the whole process and an earlier
        // test may have watched this introduction already.
        cross_scene::school_bus_intros_seen = {};
        {
            // The inner scope destroys the first world before the second is built; what carries
            // over is the cross_scene record, not anything in the world.
            GameplayFixture first(level);
            first.load();
            ASSERT_TRUE(first.g().skip_intro);
            EXPECT_FALSE(first.shown(*first.g().skip_intro)) << "never seen: nothing to skip";
            first.g().SkipIntro();
            EXPECT_FALSE(first.g().driving()) << "an unseen introduction plays on";
            first.until_driving();
        }
        GameplayFixture again(level);  // what Restart loads
        again.load();
        Gameplay& g = again.g();
        EXPECT_TRUE(again.shown(*g.skip_intro));
        engine::Button* skip = engine::find_button(again.world, "Skip Intro");
        // Pressed through the button and not by calling SkipIntro(), so the binding in the scene
        // is covered too. A missing button stops the test here instead of being dereferenced.
        ASSERT_TRUE(skip && skip->click());
        again.world.run_for(kFrame);
        EXPECT_TRUE(g.driving());
        EXPECT_TRUE(again.driving_camera().enabled());
        EXPECT_FALSE(again.shown(g.anim[level]));
        EXPECT_FALSE(again.shown(*g.skip_intro));
        EXPECT_FALSE(again.shown(g.panles[Gameplay::PanelAt::Message]));
        EXPECT_TRUE(again.shown(g.mansit[level]));
        // The skipped introduction's end does not come again later.
        again.world.run_for(Gameplay::kIntroSeconds[static_cast<std::size_t>(level)]);
        EXPECT_TRUE(g.driving());
    }
}

// Level 1's finish is the long one, 47.5 s from contact to gamecomlete. The unseen run shows that
// skipping does nothing and marks the finale as seen by reaching its end; the later runs then skip
// it at two different points.
TEST(GameplayFinishes, TheCampFinaleSeenToItsEndEndsOnSkipTheNextTimeAsItsEndWould) {
    cross_scene::school_bus_camp_seen = false;
    {
        GameplayFixture first(1);
        first.load();
        first.until_driving();
        first.drive_into(first.in_level("Finish"));
        first.step_until_contact([&] { return first.held(); });
        EXPECT_FALSE(first.shown(*first.g().skip_intro)) << "never seen: nothing to skip";
        first.g().SkipIntro();
        // Ten seconds is well short of 47.5, so a bus still not kinematic shows that the call was
        // ignored. The wait that follows allows 40 s more, 50 s from the contact in all, which
        // covers the natural end.
        first.world.run_for(10.0);
        EXPECT_FALSE(first.body().is_kinematic()) << "an unseen finale plays on";
        ASSERT_TRUE(
            first.world.run_until([&] { return first.body().is_kinematic(); }, 40.0, kFrame));
    }
    // Seen to its end: every way of skipping ends it, from the arrival or the fire.
    for (const double into : {1.0, 25.0}) {
        // Each moment gets a new world because a skip ends the level. The two moments fall in
        // different steps of the finale, so different objects and panels are up when the skip has
        // to clear them.
        SCOPED_TRACE(into);
        GameplayFixture again(1);  // what Restart loads
        again.load();
        again.until_driving();
        again.drive_into(again.in_level("Finish"));
        const double contact = again.step_until_contact([&] { return again.held(); });
        Gameplay& g = again.g();
        // Waits for an absolute time measured from the contact, since the contact itself takes an
        // unknown number of frames to begin. The limit of into + 1 leaves a second to spare.
        again.world.run_until([&] { return again.world.time().time() >= contact + into; }, into + 1,
                              kFrame);
        EXPECT_TRUE(again.shown(*g.skip_intro));
        engine::Button* skip = engine::find_button(again.world, "Skip Intro");
        ASSERT_TRUE(skip && skip->click());
        again.world.run_for(kFrame);
        EXPECT_TRUE(again.body().is_kinematic()) << "the finale's end, gamecomlete, at once";
        // The unlock is written by gamecomlete, so finding it one frame after the click shows that
        // the skip ran the real ending and did not just hide the finale.
        EXPECT_EQ(SavedKeys::UnlockLevelMD(1).get(again.world.prefs()), 1);
        for (int step : {3, 4, 5}) EXPECT_FALSE(again.shown(again.asset(step))) << step;
        EXPECT_FALSE(again.shown(g.panles[Gameplay::PanelAt::Arrival]));
        EXPECT_FALSE(again.shown(g.parking[1]));
        EXPECT_TRUE(again.driving_camera().enabled());
        EXPECT_FALSE(again.shown(*g.skip_intro));
        // The skipped finale's steps do not come again later.
        again.world.run_for(47.5);
        for (int step : {3, 4, 5}) EXPECT_FALSE(again.shown(again.asset(step))) << step;
        EXPECT_TRUE(again.shown(g.panles[Gameplay::PanelAt::Complete]));
    }
}

// The looks fall at 25 s + kMargin, 26 s - kMargin and 26 s + kMargin. At the first two the bus is
// inactive, and at the last it is active, with its camera objects, traffic, checkpoints and music.
TEST(GameplayIntroductions, LevelZerosBusAppearsAt26SecondsAtPosmidZeroNotAtItsStart) {
    GameplayFixture f(0);
    f.load();
    const engine::Vec3 start = f.g().Posstart[0].transform().position();
    const engine::Vec3 appears = f.g().posmid[0].transform().position();
    // Guards the later position check: with the two places more than 10 m apart, a bus within 0.5
    // m of posmid[0] cannot be at its start as well.
    ASSERT_GT(distance(start, appears), 10.0f);
    EXPECT_FALSE(f.bus().active_self());
    f.world.run_for(25.0 + kMargin);
    EXPECT_TRUE(f.shown(f.panel(3)));  // "Let's go!" over the end of the flight
    EXPECT_FALSE(f.bus().active_self());
    f.world.run_for(1.0 - 2 * kMargin);
    EXPECT_FALSE(f.bus().active_self());
    f.world.run_for(2 * kMargin);
    EXPECT_FALSE(f.shown(f.panel(3)));
    ASSERT_TRUE(f.bus().active_self());
    EXPECT_LT(distance(f.bus().transform().position(), appears), 0.5f);
    for (int i : {1, 2}) EXPECT_TRUE(f.shown(f.asset(i))) << i;
    EXPECT_TRUE(f.shown(f.g().trfic[0]));
    EXPECT_TRUE(f.shown(f.g().chkpoint[0]));
    EXPECT_TRUE(playing(f.g().sound[0]));
}

// In level 2 driving begins without these three, so they are checked absent after the introduction
// and again once the 10 s hold has run out. The music's object itself is hidden at first, not
// merely silent.
TEST(GameplayIntroductions, LevelTwoBringsItsCheckpointsTrafficAndMusicOnlyWithTheMid3Stop) {
    GameplayFixture f(2);
    f.load();
    f.until_driving();
    EXPECT_FALSE(f.shown(f.g().chkpoint[2]));
    EXPECT_FALSE(f.shown(f.g().sound[1]));
    EXPECT_FALSE(f.shown(f.g().trfic[2]));
    engine::Object& stop = f.in_level("Stop mid3");
    f.drive_into(stop);
    f.step_until_contact([&] { return f.held(); });
    f.world.run_for(10.0 + kMargin);
    EXPECT_TRUE(f.shown(f.g().chkpoint[2]));
    EXPECT_TRUE(playing(f.g().sound[1]));
    EXPECT_TRUE(f.shown(f.g().trfic[2]));
}

// A stop holds the bus by raising its drag above 99, which is what held() reads, and leaves the
// body non-kinematic. When the time is up the drag must be kDriveDrag again and driving() true, or
// the player could not move off.
TEST(GameplayStops, EachHoldsTheBusForItsTimeAndGivesTheDrivingHudBack) {
    const struct {
        int level;
        const char* tag;
        double hold;
        int posmid;  // where the stop puts the bus, or -1
    } stops[] = {{0, "mid", 4.5, 1},
                 {2, "mid3", 10.0, 2},
                 {1, "lion", 10.5, -1},
                 {3, "mid4", 5.5, 3},
                 {4, "mid5", 6.0, -1}};
    for (const auto& s : stops) {
        SCOPED_TRACE(s.tag);
        GameplayFixture f(s.level);
        f.load();
        f.until_driving();
        f.drive_into(f.in_level(std::string("Stop ") + s.tag));
        f.step_until_contact([&] { return f.held(); });
        EXPECT_FALSE(f.g().driving());
        // The lion and mid5 rows carry -1, which must not be used as an index; for them only the
        // hold is checked. The others are moved on contact to the posmid named in the row.
        if (s.posmid >= 0) {
            EXPECT_LT(distance(f.bus().transform().position(),
                               f.g().posmid[s.posmid].transform().position()),
                      0.3f);
        }
        f.world.run_for(s.hold - kMargin);
        EXPECT_TRUE(f.held());
        EXPECT_FALSE(f.g().driving());
        f.world.run_for(2 * kMargin);
        EXPECT_NEAR(f.body().drag(), GameplayBusTriggers::kDriveDrag, 1e-6);
        EXPECT_TRUE(f.g().driving());
        EXPECT_FALSE(f.body().is_kinematic());
    }
}

// Two levels in one test: f is not stepped again once l exists, because the fixture's constructor
// overwrites the level number that the worlds share.
TEST(GameplayStops, BoardingSwapsTheWaitingForTheBoardingPassengersAndTheLionCrosses) {
    GameplayFixture f(0);
    f.load();
    f.until_driving();
    engine::Object& waiting = f.g().standman[0];
    engine::Object& boarding = f.g().upman[0];
    EXPECT_TRUE(f.shown(waiting));
    f.drive_into(f.in_level("Stop mid"));
    f.step_until_contact([&] { return f.held(); });
    EXPECT_FALSE(f.shown(waiting));
    EXPECT_TRUE(f.shown(boarding));
    // At 3 s + kMargin the boarding group is gone and the panel is up, although the bus stays held
    // until 4.5 s.
    f.world.run_for(3.0 + kMargin);
    EXPECT_FALSE(f.shown(boarding));
    EXPECT_TRUE(f.shown(f.panel(3)));

    GameplayFixture l(1);
    l.load();
    l.until_driving();
    l.drive_into(l.in_level("Stop lion"));
    l.step_until_contact([&] { return l.held(); });
    engine::Object& lion = *l.asset(7).find_descendant("Lion");
    // Taken at the contact, so the distance measured 5 s later is the lion's own walk and must
    // come to more than 8 m.
    const engine::Vec3 from = lion.transform().position();
    EXPECT_TRUE(l.shown(lion));
    EXPECT_FALSE(playing(l.g().sound[1]));
    l.world.run_for(5.0);
    EXPECT_GT(distance(lion.transform().position(), from), 8.0f) << "the lion walks across";
    // Together with the 5 s already run this reaches 10.5 s + kMargin, just past the hold of the
    // lion stop, when the crossing is cleared away and the music starts.
    l.world.run_for(5.5 + kMargin);
    EXPECT_FALSE(l.shown(l.asset(7)));
    EXPECT_TRUE(playing(l.g().sound[1]));
}

// Unlike a stop, a finish does not give the bus back: it is held by drag until gamecomlete turns
// the body kinematic. The table gives the seconds from contact to that moment for each level.
TEST(GameplayFinishes, EachHoldsTheBusUntilGamecomleteMakesItKinematic) {
    const struct {
        int level;
        double seconds;
    } finishes[] = {{0, 13.0}, {1, 47.5}, {2, 8.0}, {3, 8.0}, {4, 13.0}};
    for (const auto& fin : finishes) {
        SCOPED_TRACE(fin.level);
        GameplayFixture f(fin.level);
        f.load();
        f.until_driving();
        engine::Object& finish = f.in_level("Finish");
        // Tags count from 1 and levels from 0, so level 0's finish is tagged "lv1" and level 4's
        // "lv5".
        EXPECT_EQ(finish.tag(), "lv" + std::to_string(fin.level + 1));
        f.drive_into(finish);
        f.step_until_contact([&] { return f.held(); });
        EXPECT_TRUE(f.shown(f.panel(0)));
        EXPECT_FALSE(f.shown(f.asset(2))) << "the objective makes way for the arrival";
        EXPECT_FALSE(f.g().driving());
        f.world.run_for(4.0 + kMargin);
        EXPECT_FALSE(f.shown(f.panel(0)));
        EXPECT_FALSE(f.shown(f.g().parking[fin.level]));
        // The 4 s + kMargin already run are taken off, leaving the clock at seconds - kMargin. For
        // level 0 that is 4 + 9 = 13 s, less the margin, and the next run carries it just past 13
        // s.
        f.world.run_for(fin.seconds - 4.0 - 2 * kMargin);
        EXPECT_FALSE(f.body().is_kinematic());
        // The unlock must still be 0 here: it comes with gamecomlete, not with reaching the
        // finish.
        EXPECT_EQ(SavedKeys::UnlockLevelMD(fin.level).get(f.world.prefs()), 0);
        f.world.run_for(2 * kMargin);
        EXPECT_TRUE(f.body().is_kinematic());
        EXPECT_TRUE(f.shown(f.panel(6)));
        EXPECT_TRUE(f.shown(f.g().Levels[fin.level])) << "the world stays behind the result";
        EXPECT_EQ(SavedKeys::UnlockLevelMD(fin.level).get(f.world.prefs()), 1);
    }
}

// The bus's children are addressed by position, so their order in the prefab matters. In level 4,
// child 0 gives way to children 1 and 2 at 4 s, child 3 replaces child 1 at 9 s, and child 3 goes
// at 13 s. Each look is kMargin later.
TEST(GameplayFinishes, TheDropOffShowsTheBusChildrenInTheirSteps) {
    GameplayFixture f(4);
    f.load();
    f.until_driving();
    engine::Object& bus = f.bus();
    f.drive_into(f.in_level("Finish"));
    f.step_until_contact([&] { return f.held(); });
    EXPECT_TRUE(bus.child(0).active_self());
    f.world.run_for(4.0 + kMargin);
    EXPECT_FALSE(bus.child(0).active_self());
    EXPECT_TRUE(bus.child(1).active_self());
    EXPECT_TRUE(bus.child(2).active_self());
    // The arrays are not indexed by level throughout: level 4 uses trfic[3] and door[2].
    EXPECT_FALSE(f.shown(f.g().trfic[3]));
    EXPECT_TRUE(f.g().door[2].get_component<engine::Animator>()->enabled());
    f.world.run_for(5.0);
    EXPECT_FALSE(bus.child(1).active_self());
    EXPECT_TRUE(bus.child(3).active_self());
    f.world.run_for(4.0);
    EXPECT_FALSE(bus.child(3).active_self());
}

// Where `world` lies in the bus's frame: +x is its door side.
engine::Vec3 on_bus(engine::Object& bus, engine::Vec3 world) {
    // The offset is taken first and then turned by the conjugate, which for a unit rotation is its
    // inverse. With the bus at x = 10 and unturned, a point at x = 13 gives x = 3. Scale is not
    // undone, so the result is in world metres.
    return bus.transform().rotation().conjugate().rotate(world - bus.transform().position());
}

// The first text below `o`.
std::string words_on(engine::Object& o) {
    // Gives an empty string when there is no text, so a comparison in a test fails with a message
    // instead of reading through null.
    const auto* t = o.get_component_in_children<engine::Text>(true);
    return t ? t->text() : "";
}

// The walkers below `group` (the objects that carry a figure to walk).
std::vector<engine::Object*> walkers(engine::Object& group) {
    // Looks at direct children and does not go deeper. The pointers belong to the scene and hold
    // while it is loaded; callers read child(0) of each walker as the visible figure.
    std::vector<engine::Object*> out;
    for (std::size_t i = 0; i < group.child_count(); ++i) {
        if (group.child(i).get_component<DoorWalk>()) out.push_back(&group.child(i));
    }
    return out;
}

// A camera that sees `spot` from the bus's door side.
void sees_from_the_door_side(engine::Object& bus, engine::Object& camera, engine::Vec3 spot) {
    // Two conditions: the camera stands more than 1 m out on the door side, and its forward
    // direction lies within about 37 degrees of the spot, as cos 37° is about 0.8. The camera must
    // not stand exactly on the spot, because the offset is divided by its length.
    const engine::Vec3 at = camera.transform().position();
    EXPECT_GT(on_bus(bus, at).x, 1.0f) << camera.name() << " looks from the far side";
    const engine::Vec3 to = spot - at;
    EXPECT_GT(camera.transform().forward().dot(to * (1.0f / to.length())), 0.8f)
        << camera.name() << " does not look at the door";
}

// Positions are judged in the bus's own frame, so the same limits serve every stop whichever way
// the bus faces. The walkers must start well out on the door side and end inside the door line,
// with their figures hidden.
TEST(GameplayPassengers, AtEachStopTheyWalkFromTheShelterIntoTheDoorInTheStopsView) {
    const struct {
        int level;
        const char* tag;
        int stop;         // standman / upman
        int view;         // the Asset shown while the bus is held, or -1 (the chase camera)
        double boarding;  // from the contact to the end of the boarding
    } stops[] = {{0, "mid", 0, -1, 3.0}, {2, "mid3", 1, 6, 8.5}, {3, "mid4", 2, 8, 4.0}};
    for (const auto& s : stops) {
        SCOPED_TRACE(s.tag);
        GameplayFixture f(s.level);
        f.load();
        f.until_driving();
        f.drive_into(f.in_level(std::string("Stop ") + s.tag));
        f.step_until_contact([&] { return f.held(); });
        engine::Object& bus = f.bus();
        // Carries the door's local position through the bus's transform, which gives its place in
        // the world as long as Door hangs directly on the bus.
        const engine::Vec3 door = bus.transform().transform_point(
            bus.find_descendant("Door")->transform().local_position());
        if (s.view >= 0) {
            sees_from_the_door_side(
                bus, f.asset(s.view).get_component_in_children<engine::Camera>(true)->object(),
                door);
        }
        // The boarding group need not appear at the contact, so the test waits for it, up to the
        // time by which boarding should be over.
        f.world.run_until([&] { return f.shown(f.g().upman[s.stop]); }, s.boarding, kFrame);
        const std::vector<engine::Object*> people = walkers(f.g().upman[s.stop]);
        // Also keeps the loops below from passing on an empty list.
        ASSERT_EQ(people.size(), 4u);
        for (engine::Object* p : people) {
            const engine::Vec3 from = on_bus(bus, p->transform().position());
            EXPECT_GT(from.x, 2.5f) << p->name() << " starts beside the door, off the bus";
        }
        f.world.run_for(1.0);
        for (engine::Object* p : people)
            EXPECT_TRUE(p->child(0).active_self()) << p->name() << " is seen walking";
        f.world.run_until([&] { return !f.shown(f.g().upman[s.stop]); }, s.boarding, kFrame - 0.1);
        for (engine::Object* p : people) {
            const engine::Vec3 last = on_bus(bus, p->transform().position());
            // Along the bus the walker must end within 0.6 m of the door, and across it further in
            // than the door: +x points out of the door side, so a smaller x means aboard.
            EXPECT_LT(std::fabs(last.z - on_bus(bus, door).z), 0.6f)
                << p->name() << " beside the door";
            EXPECT_LT(last.x, on_bus(bus, door).x) << p->name() << " went in";
            EXPECT_FALSE(p->child(0).active_self()) << p->name() << " is still outside";
        }
    }
}

// The boarding test in reverse: the walkers start with x below the door's, inside the bus, and
// three seconds later are more than 1 m beyond it.
TEST(GameplayPassengers, AtAFinishTheyStepOutOfTheDoorAndWalkOffInTheDropOffsView) {
    GameplayFixture f(0);
    f.load();
    f.until_driving();
    f.drive_into(f.in_level("Finish"));
    f.step_until_contact([&] { return f.held(); });
    engine::Object& bus = f.bus();
    EXPECT_EQ(words_on(f.panel(0)), "You have arrived!");
    f.world.run_for(4.0 + kMargin);
    engine::Object& drop = bus.child(1);
    ASSERT_TRUE(drop.active_self());
    EXPECT_NE(words_on(drop).find("getting off"), std::string::npos);
    const std::vector<engine::Object*> people = walkers(drop);
    ASSERT_EQ(people.size(), 3u);
    const float side = on_bus(bus, bus.find_descendant("Door")->transform().position()).x;
    for (engine::Object* p : people)
        EXPECT_LT(on_bus(bus, p->transform().position()).x, side) << p->name() << " starts aboard";
    // The spot is given in the bus's frame, 3 m out on the door side and 3 m along its z, about
    // where the passengers walk, and turned into a world position for the camera check.
    sees_from_the_door_side(bus, *drop.find_descendant("Drop-off View"),
                            bus.transform().transform_point({3, 0, 3}));
    f.world.run_for(3.0);
    for (engine::Object* p : people) {
        EXPECT_GT(on_bus(bus, p->transform().position()).x, side + 1.0f)
            << p->name() << " got off on the door side";
        EXPECT_TRUE(p->child(0).active_self());
    }
}

// gamecomlete is called directly, so no driving is needed. It unlocks and shows panel 6 at once;
// after 4.5 s the payment of 500 takes the cash from 120 to 620 and panel 1 replaces panel 6.
TEST(GameplayResults, TheUnlockIsAtOnceAndThePaymentFourAndAHalfSecondsLater) {
    GameplayFixture f(3);
    f.load();
    engine::PrefsStore& p = f.world.prefs();
    SavedKeys::TotalCash.set(p, 120);
    f.g().gamecomlete();
    EXPECT_EQ(SavedKeys::UnlockLevelMD(3).get(p), 1);
    EXPECT_TRUE(f.shown(f.panel(6)));
    f.world.run_for(4.5 - kMargin);
    EXPECT_EQ(SavedKeys::TotalCash.get(p), 120);
    EXPECT_FALSE(f.shown(f.panel(1)));
    f.world.run_for(2 * kMargin);
    EXPECT_EQ(SavedKeys::TotalCash.get(p), 620);
    EXPECT_TRUE(f.shown(f.panel(1)));
    EXPECT_FALSE(f.shown(f.panel(6)));
    // A second result is refused: a level shows one result and pays once.
    f.g().gamecomlete();
    // Both the repeated completion and a late failure must be ignored. The 5 s run outlasts the
    // 4.5 s delay, so a second payment or a failed panel would have shown by then.
    f.g().fail1();
    f.world.run_for(5.0);
    EXPECT_EQ(SavedKeys::TotalCash.get(p), 620);
    EXPECT_FALSE(f.shown(f.panel(2)));
}

// Leaves at 3 s, before the payment due at 4.5 s, and runs on to 8 s. Cash still at 0 shows that
// the pending payment ended with its scene, while the unlock was already stored.
TEST(GameplayResults, LeavingBeforeThePaymentLosesItButKeepsTheUnlock) {
    GameplayFixture f(1);
    f.load();
    f.g().gamecomlete();
    f.world.run_for(3.0);
    f.world.scenes().load("main menu");
    f.world.run_for(5.0);
    EXPECT_EQ(f.world.scenes().active_name(), "main menu");
    EXPECT_EQ(SavedKeys::TotalCash.get(f.world.prefs()), 0);
    EXPECT_EQ(SavedKeys::UnlockLevelMD(1).get(f.world.prefs()), 1);
}

TEST(GameplayResults, DrivingOffTheRoadIntoAFailZoneShowsTheFailedPanel) {
    GameplayFixture f(1);
    f.load();
    f.until_driving();
    // Off the road to the right, onto the rough ground beside it.
    const engine::Vec3 at = f.bus().transform().position();
    // The route is relative to where the bus stands: 15 m straight on, then drifting to 14 m and
    // 20 m off to the right. The zone is reached by real driving here, not by placing the bus in
    // it.
    f.bus().add_component<vehicle::Autopilot>().set_route({at, at + engine::Vec3{0, 0, 15},
                                                           at + engine::Vec3{14, 0, 40},
                                                           at + engine::Vec3{20, 0, 80}});
    ASSERT_TRUE(f.world.run_until([&] { return f.body().is_kinematic(); }, 30.0, kFrame))
        << "the bus never reached a fail zone";
    EXPECT_TRUE(wrote(f.log, "Fail"));
    // A failure leaves its own drag, kFailDrag, on a kinematic body, and panel 6 covers the 4.5 s
    // until the failed panel.
    EXPECT_NEAR(f.body().drag(), Player_MD::kFailDrag, 1e-6);
    EXPECT_TRUE(f.shown(f.panel(6)));
    EXPECT_FALSE(playing(f.g().sound[1]));
    f.world.run_for(4.5 + kMargin);
    EXPECT_TRUE(f.shown(f.panel(2)));
    EXPECT_FALSE(f.shown(f.panel(6)));
    EXPECT_EQ(SavedKeys::UnlockLevelMD(1).get(f.world.prefs()), 0);
}

// The stop's routine keeps running after the failure and restores the drag at 4.5 s from its own
// contact. That must not free the bus, so the failure has to rest on the kinematic flag and not on
// the drag.
TEST(GameplayResults, AFailZoneDuringAStopFailsAndTheStopStillEndsWithTheDragBack) {
    GameplayFixture f(0);
    f.load();
    f.until_driving();
    f.drive_into(f.in_level("Stop mid"));
    const double contact = f.step_until_contact([&] { return f.held(); });
    f.world.run_for(1.0);
    f.drive_into(f.in_level("Fail Zone 1"));
    f.step_until_contact([&] { return f.body().is_kinematic(); });
    f.world.run_until([&] { return f.world.time().time() >= contact + 4.5 + kMargin; }, 5.0,
                      kFrame);
    EXPECT_NEAR(f.body().drag(), GameplayBusTriggers::kDriveDrag, 1e-6);
    EXPECT_TRUE(f.body().is_kinematic()) << "the failed level keeps the bus held";
    // The failure came a little over 1 s after the stop's contact, so its panel is due at roughly
    // 5.5 s; this run reaches about 6.5 s.
    f.world.run_for(2.0);
    EXPECT_TRUE(f.shown(f.panel(2)));
    // The stop gave the HUD back, but a failed bus cannot be paused and resumed.
    f.g().gmpuse();
    // Longer than the 4.5 s a pause takes to show its panel, so a pause that had been accepted
    // would be visible.
    f.world.run_for(5.0);
    EXPECT_FALSE(f.shown(f.panel(4)));
    EXPECT_TRUE(f.body().is_kinematic());
}

TEST(GameplayCheckpoints, APassedCheckpointTurnsItsColliderOffAndShowsItsEffectForTwoSeconds) {
    GameplayFixture f(0);
    f.load();
    f.until_driving();
    engine::Object& cp = *f.g().chkpoint[0].find_descendant("Checkpoint 1");
    auto* collider = cp.get_component<engine::BoxCollider>();
    f.drive_into(cp);
    // The contact is recognised by the collider going off, since a checkpoint leaves the drag
    // alone and held() would stay false. With the collider off the same checkpoint cannot be
    // passed twice.
    f.step_until_contact([&] { return !collider->enabled(); });
    EXPECT_FALSE(cp.child(0).active_self());
    EXPECT_TRUE(cp.child(1).active_self());
    EXPECT_FALSE(cp.child(2).active_self());
    EXPECT_FALSE(f.held()) << "a checkpoint does not stop the bus";
    f.world.run_for(2.0 - kMargin);
    EXPECT_TRUE(cp.child(1).active_self());
    f.world.run_for(2 * kMargin);
    EXPECT_FALSE(cp.child(1).active_self());
}

TEST(GameplayLeaving, NextRaisesTheLevelOnceAndReloadsAfterTheAdBreak) {
    GameplayFixture f(2);
    f.load();
    f.g().gamecomlete();
    // Past the 4.5 s payment, so Next is pressed from the finished result as a player would press
    // it.
    f.world.run_for(5.0);
    f.g().Next();
    f.g().Next();  // a second tap while the transition runs does nothing
    EXPECT_TRUE(f.shown(f.panel(6)));
    f.world.run_for(4.5 - kMargin);
    EXPECT_EQ(LevelSelection_D::LevelNo, 2);
    f.world.run_for(2 * kMargin);
    f.world.step(kFrame);
    EXPECT_EQ(LevelSelection_D::LevelNo, 3);
    EXPECT_EQ(f.world.scenes().active_name(), "MOde_Raxo");
    // One switch for the first load and one for the reload. Had the second tap counted, LevelNo
    // would be 4 or there would be a third switch.
    EXPECT_EQ(f.world.scenes().switch_count(), 2u);
    // Looked up again because the reload replaced the scene, and the controller from before it
    // went with it.
    ASSERT_TRUE(f.controller());
    EXPECT_EQ(f.g().level(), 3);
}

TEST(GameplayLeaving, RestartReloadsTheSameLevelAndHomeOpensMainMenuBothUnfrozen) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "Restart" : "home");
        GameplayFixture f(1);
        f.load();
        // Frozen on purpose, so the check after the call shows that leaving sets the scale back to
        // 1 at once. At scale 0 the timed wait before the scene change could not run down.
        f.world.time().set_time_scale(0.0f);
        restart ? f.g().Restart() : f.g().home();
        EXPECT_EQ(f.world.time().time_scale(), 1.0f);
        f.world.run_for(4.5 + kMargin);
        EXPECT_EQ(f.world.scenes().active_name(), restart ? "MOde_Raxo" : "main menu");
        EXPECT_EQ(LevelSelection_D::LevelNo, 1);
    }
}

// Pausing makes the body kinematic and silences the music at once, while the pause panel follows
// after 4.5 s behind panel 6. Time itself runs on, which is why the bus needs holding.
TEST(GameplayPause, PauseHoldsTheBusKinematicAndResumePlaysTheLevelMusic) {
    const struct {
        int level;
        int music;  // the sound resume plays: level 4 too plays sound[1]
    } cases[] = {{0, 0}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameplayFixture f(c.level);
        f.load();
        f.until_driving();
        f.g().gmpuse();
        EXPECT_TRUE(f.body().is_kinematic());
        EXPECT_TRUE(f.shown(f.panel(6)));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(playing(f.g().sound[i])) << i;
        f.world.run_for(4.5 - kMargin);
        EXPECT_FALSE(f.shown(f.panel(4)));
        f.world.run_for(2 * kMargin);
        EXPECT_TRUE(f.shown(f.panel(4)));
        EXPECT_FALSE(f.shown(f.panel(6)));
        EXPECT_EQ(f.world.time().time_scale(), 1.0f) << "the level is never frozen";
        f.g().resume();
        EXPECT_FALSE(f.body().is_kinematic());
        EXPECT_FALSE(f.shown(f.panel(4)));
        // Told to play, whether or not its object is shown: in level 4 that is
        // sound[1], while the level's own sound[2] stays stopped.
        const auto told_to_play = [&](int i) {
            return f.g().sound[i].get_component<engine::AudioSource>()->is_playing();
        };
        EXPECT_TRUE(told_to_play(c.music));
        if (c.level == 4) {
            EXPECT_FALSE(told_to_play(2));
        }
    }
}

// Pause and stop hold the bus by different means, so they overlap without a clash: at 5.5 s the
// stop restores the drag, while the pause keeps the body kinematic. The pause panel, due at 4.5 s,
// is up by then.
TEST(GameplayPause, APauseDoesNotHoldARunningStop) {
    GameplayFixture f(3);
    f.load();
    f.until_driving();
    f.drive_into(f.in_level("Stop mid4"));
    f.step_until_contact([&] { return f.held(); });
    f.g().gmpuse();
    f.world.run_for(5.5 + kMargin);
    EXPECT_NEAR(f.body().drag(), GameplayBusTriggers::kDriveDrag, 1e-6);
    EXPECT_TRUE(f.body().is_kinematic());
    EXPECT_TRUE(f.shown(f.panel(4)));
}

TEST(GameplayHud, BrakeHornInputModesAndVolume) {
    GameplayFixture f(2);
    f.load();
    f.until_driving();
    engine::World& w = f.world;
    const auto button = [&](const char* name) {
        engine::Button* b = engine::find_button(w, name);
        // An EXPECT, because a fatal gtest assertion needs a function that returns void and this
        // lambda returns the button.
        EXPECT_TRUE(b && b->clickable()) << name;
        return b;
    };
    ASSERT_TRUE(button("Brake")->press());
    EXPECT_NEAR(f.body().drag(), Gameplay::kBrakeDrag, 1e-6);
    ASSERT_TRUE(button("Brake")->release());
    EXPECT_NEAR(f.body().drag(), Gameplay::kDriveDrag, 1e-6);
    // Held into a stop, which hides the HUD: the release still comes, and the
    // stop's hold outlasts it.
    engine::Button* brake = button("Brake");
    ASSERT_TRUE(brake->press());
    f.drive_into(f.in_level("Stop mid3"));
    f.step_until_contact([&] { return f.held(); });
    EXPECT_FALSE(brake->clickable());
    EXPECT_TRUE(brake->release());
    EXPECT_TRUE(f.held());
    // Waits out the 10 s hold of mid3 so that the HUD is back; until then the Horn button is not
    // clickable.
    f.world.run_for(10.0 + kMargin);
    ASSERT_TRUE(button("Horn")->press());
    EXPECT_TRUE(f.g().Horn->is_playing());
    ASSERT_TRUE(button("Horn")->release());
    EXPECT_FALSE(f.g().Horn->is_playing());
    const struct {
        const char* button;
        int stored;
        vehicle::MobileInputMode mode;
    } modes[] = {{"Tilt", 2, vehicle::MobileInputMode::Tilt},
                 {"Touch", 1, vehicle::MobileInputMode::TouchButtons},
                 {"Steering", 0, vehicle::MobileInputMode::SteeringWheel}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.button);
        // Seeds a value that none of the three modes stores, so a click that wrote nothing could
        // not pass on what an earlier one left.
        SavedKeys::MyControl.set(w.prefs(), 7);
        ASSERT_TRUE(button(m.button)->click());
        EXPECT_EQ(SavedKeys::MyControl.get(w.prefs()), m.stored);
        EXPECT_EQ(vehicle::mobile_input_mode(w), m.mode);
    }
    f.g().ChangeVolume();
    EXPECT_NEAR(w.audio().listener_volume, 0.01f, 1e-6);
    f.g().ChangeVolume1();
    EXPECT_NEAR(w.audio().listener_volume, 1.0f, 1e-6);
}

// With Player on the buses, the handler addresses the level the school-bus list
// chose, Gameplay the one LevelSelection_D names; Player_MD follows Gameplay.
TEST(GameplayTriggerVariants, ParkingAndFailDifferByVariant) {
    for (const bool md : {true, false}) {
        SCOPED_TRACE(md ? "Player_MD" : "Player");
        GameplayFixture f(2);
        // Set apart from the fixture's level 2, so that parking[0] and parking[2] tell which
        // number the handler used. Player_MD hides parking[2] and leaves parking[0]; Player does
        // the reverse.
        LevelSelection::LevelNo = 0;
        f.load();
        if (!md) {
            // Player_MD is switched off before Player is added, so that one handler answers the
            // contacts. Player needs its gameplay pointer set by hand, and before the bus drives
            // into anything.
            f.bus().get_component<Player_MD>()->set_enabled(false);
            f.bus().add_component<Player>().gameplay = &f.g();
        }
        f.until_driving();
        f.drive_into(f.in_level("Finish"));
        f.step_until_contact([&] { return f.held(); });
        f.world.run_for(4.0 + kMargin);
        EXPECT_EQ(f.shown(f.g().parking[2]), !md);
        EXPECT_EQ(f.g().parking[0].active_self(), md);

        GameplayFixture z(3);
        z.load();
        if (!md) {
            z.bus().get_component<Player_MD>()->set_enabled(false);
            z.bus().add_component<Player>().gameplay = &z.g();
        }
        z.until_driving();
        // A marker value: Player_MD overwrites it with kFailDrag and logs "Fail", whereas Player
        // makes the body kinematic, leaves the drag at 3 and writes no such line.
        z.body().set_drag(3.0f);
        z.drive_into(z.in_level("Fail Zone 2"));
        z.step_until_contact([&] { return z.body().is_kinematic(); });
        EXPECT_EQ(wrote(z.log, "Fail"), md);
        EXPECT_NEAR(z.body().drag(), md ? Player_MD::kFailDrag : 3.0f, 1e-6);
    }
}

}  // namespace
