// The small in-level components on small fixture scenes: the clock, the coin
// claim, the three checkpoint members, waiting traffic and the blast.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/static_box.h"
#include "game/bus_levels/blast.h"
#include "game/bus_levels/checkpoint_pass.h"
#include "game/bus_levels/get_coins.h"
#include "game/bus_levels/timer.h"
#include "game/bus_levels/traffic_script.h"
#include "game/services/saved_keys.h"
#include "vehicle/waypoint_follower.h"

namespace {

// Each test builds a small scene in code, steps a world by hand and reads component state back, so
// time passes only through step and run_for. Level owns the world and the scene builder; the tests
// keep engine::Ref handles that the builder fills while the scene loads, so they are read only
// after load returns. The checkpoint tests share one templated scene that differs only in the
// component under test, and vehicle_at supplies the tagged bodies that set the triggers off.
constexpr double kFrame = 1.0 / 60.0;

// The registered builder captures this and calls whatever build holds at that moment, so a Level
// must stay where it was constructed and build must be set before a scene loads.
struct Level {
    engine::World world;
    std::function<void(engine::Scene&)> build;
    Level() {
        world.scenes().set_build_list(engine::BuildList({"Level"}));
        world.scenes().register_simple_builder("Level", [this](engine::Scene& s) { build(s); });
    }
    // The zero-length step lets the requested load take effect without advancing the clock. The
    // builder stays stored, so a test can load "Level" again through scenes() and get the same
    // contents afresh.
    engine::Scene& load(std::function<void(engine::Scene&)> b) {
        build = std::move(b);
        world.scenes().load("Level");
        world.step(0);
        return *world.scenes().active();
    }
};

// A dynamic box that falls onto the ground, tagged like a player's vehicle.
engine::Object& vehicle_at(engine::Scene& s, const std::string& tag, engine::Vec3 at,
                           float mass = 1000) {
    engine::Object& v = s.create(tag + " vehicle");
    v.set_tag(tag);
    v.transform().set_position(at);
    v.add_component<engine::RigidBody>(engine::RigidBodyDef{.mass = mass});
    // Half the height is 0.75, so a box placed at y = 1 starts 0.25 above a ground whose top is at
    // y = 0.
    v.add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 1.5f, 4}});
    return v;
}

}  // namespace

TEST(TIMER, ShowsZeroCountsScaledTimeAndStandsStillAtTimeScaleZero) {
    Level l;
    engine::Ref<TIMER> timer;
    engine::Ref<engine::Text> text;
    l.load([&](engine::Scene& s) {
        engine::Object& o = s.create("clock");
        text = &o.add_component<engine::Text>();
        timer = &o.add_component<TIMER>();
        timer->timeText = text;
    });
    // The step inside load makes the scene active; this one lets the clock start and write its
    // text with no time counted.
    l.world.step(0);
    EXPECT_EQ(text->text(), "00:00");
    l.world.run_for(75.9);
    EXPECT_EQ(text->text(), "01:15");
    // At scale zero, thirty more seconds of running must not move the text, which ties the clock
    // to scaled time.
    l.world.time().set_time_scale(0);
    l.world.run_for(30);
    EXPECT_EQ(text->text(), "01:15");
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 59.99 stays at 00:59 and 75.9 gives 01:15. Minutes grow past
    // two digits instead of turning into hours, so 6000 seconds read 100:00.
    for (const Case c :
         {Case{0, "00:00"}, Case{59.99f, "00:59"}, Case{75.9f, "01:15"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(TIMER::format(c.seconds), c.shown);
    }
}

TEST(Get_coins, SevenClaimsPayTheTrackOnceAndTheStepSurvivesARestart) {
    Level l;
    engine::Ref<Get_coins> coins;
    auto build = [&](engine::Scene& s) { coins = &s.create("coins").add_component<Get_coins>(); };
    l.load(build);
    l.world.step(kFrame);
    // The seven payments rise by 50 and add up to 1400, the total that must still stand after an
    // eighth claim.
    const std::vector<int> pays{50, 100, 150, 200, 250, 300, 350};
    int total = 0;
    for (std::size_t i = 0; i < pays.size(); ++i) {
        if (i == 1) {  // a restart after the first claim resumes at step 2
            // The reload builds a new Get_coins and the builder points coins at it, so a Count of
            // 2 can only come from what the first claim stored.
            l.world.scenes().load("Level");
            // One step makes the reloaded scene active, the next lets the new component start and
            // pick up its step.
            l.world.step(kFrame);
            l.world.step(kFrame);
            EXPECT_EQ(coins->Count, 2);
        }
        coins->Clim();
        total += pays[i];
        EXPECT_EQ(SavedKeys::TotalCash.get(l.world.prefs()), total);
    }
    // Zero is the finished state: the next claim pays nothing, and the reload below finds zero
    // again instead of restarting the track.
    EXPECT_EQ(coins->Count, 0);
    coins->Clim();
    EXPECT_EQ(SavedKeys::TotalCash.get(l.world.prefs()), 1400);
    l.world.scenes().load("Level");
    l.world.step(kFrame);
    l.world.step(kFrame);
    EXPECT_EQ(coins->Count, 0);
    // Finishing the track leaves the key in the store rather than deleting it.
    EXPECT_TRUE(SavedKeys::counter.exists(l.world.prefs()));
}

namespace {

// Member is filled through the same four field names whichever checkpoint it is, so a type without
// outer, inner, ectiveeffect or triger does not compile here. A Ref turns false once its object is
// destroyed, which is how the tests see what a pass removed.
template <class Member>
struct CheckpointScene {
    Level l;
    engine::Ref<Member> member;
    engine::Ref<engine::Object> outer, inner, effect, trig;
    engine::Ref<engine::AudioSource> sound;

    // The vehicle is created inside the trigger volume, which reaches 3 to each side and 2 up, so
    // a tenth of a second is enough for a pass and nothing has to drive.
    void load(const std::string& tag) {
        l.load([&](engine::Scene& s) {
            engine::make_static_box(
                s, {.name = "ground", .position = {0, -0.5f, 0}, .size = {100, 1, 100}});
            outer = &s.create("outer");
            inner = &s.create("inner");
            effect = &s.create("effect");
            sound = &effect->add_component<engine::AudioSource>();
            // The effect starts inactive, so finding it active later shows that the pass switched
            // it on.
            effect->set_active(false);
            trig = &s.create("trigger");
            trig->add_component<engine::BoxCollider>(
                engine::BoxColliderDef{.size = {6, 4, 6}, .is_trigger = true});
            member = &trig->add_component<Member>();
            member->outer = outer;
            member->inner = inner;
            member->ectiveeffect = effect;
            member->triger = trig;
            vehicle_at(s, tag, {0, 1, 0});
        });
    }
};

}  // namespace

TEST(Checkpoints, EachMemberAcceptsItsTagsAndPassesOnce) {
    struct Case {
        const char* tag;
        bool chakpoint;
        bool chakpoin;
    };
    for (const Case c :
         {Case{"Player", true, true}, Case{"Player3", true, false}, Case{"Car", false, false}}) {
        SCOPED_TRACE(c.tag);
        CheckpointScene<Chakpoint> a;
        a.load(c.tag);
        a.l.world.run_for(0.1);
        // An accepted tag removes the outer object and the trigger and shows the effect; a refused
        // one must leave all three as built.
        EXPECT_EQ(!a.outer, c.chakpoint);
        EXPECT_EQ(!a.trig, c.chakpoint);
        EXPECT_EQ(a.effect->active_self(), c.chakpoint);
        CheckpointScene<Chakpoin> b;
        b.load(c.tag);
        b.l.world.run_for(0.1);
        // Chakpoin is judged by the inner object, where Chakpoint was judged by the outer one.
        // Player3 tells them apart: it passes the first and not the second.
        EXPECT_EQ(!b.inner, c.chakpoin);
    }
}

TEST(Checkpoints, SoundFollowsAllSoundsExceptForChakpoin) {
    struct Case {
        int all_sounds;
        bool enabled_before;  // as the scene set it
        bool enabled_after;
    };
    // 3 and 4 start from the opposite of what they want; 0 leaves either state.
    for (const Case c :
         {Case{3, false, true}, Case{4, true, false}, Case{0, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.all_sounds << (c.enabled_before ? " on" : " off"));
        CheckpointScene<Chakpoint_NEw> a;
        a.l.world.prefs().set_int("All_Sounds", c.all_sounds);
        a.load("Player");
        // Set after the scene is built but before any time runs, so the component meets this state
        // when the vehicle touches it.
        a.sound->set_enabled(c.enabled_before);
        a.l.world.run_for(0.1);
        EXPECT_EQ(a.sound->enabled(), c.enabled_after);

        CheckpointScene<Chakpoin> b;
        // 4 is the value that switches the source off in the table above, so a source still
        // enabled here shows that the setting was not applied.
        b.l.world.prefs().set_int("All_Sounds", 4);
        b.load("Player");
        b.l.world.run_for(0.1);
        EXPECT_TRUE(b.sound->enabled());  // no sound rule
    }
}

TEST(TrafficScript, StandsStillWhileThePlayerTouchesItAndDrivesOnThreeSecondsAfter) {
    Level l;
    engine::Ref<engine::Object> car, player;
    engine::Ref<vehicle::WaypointFollower> follower;
    l.load([&](engine::Scene& s) {
        engine::make_static_box(
            s, {.name = "ground", .position = {0, -0.5f, 0}, .size = {400, 1, 400}});
        car = &s.create("car");
        car->set_tag("Car");
        car->transform().set_position({0, 1, 0});
        car->add_component<engine::RigidBody>(
            engine::RigidBodyDef{.mass = 1000, .kinematic = true});
        car->add_component<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 1.5f, 4}});
        // The volume reaches 7 ahead of the car's centre and the solid box only 2. The player at z
        // = 5 spans 3 to 7, so it touches the volume alone.
        car->add_component<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {3, 2, 14}, .is_trigger = true});
        follower = &car->add_component<vehicle::WaypointFollower>();
        follower->set_path({{0, 1, 0}, {0, 1, 200}});
        // At speed 5 the 200-unit path lasts 40 seconds, far longer than the test, so a standstill
        // cannot be the end of the path.
        follower->set_speed(5);
        follower->set_loop(false);
        car->add_component<TrafficScript>();
        car->add_child("wheels").add_component<engine::Animator>();
        player = &vehicle_at(s, "Player", {0, 1, 5});  // in the volume, clear of the car
    });
    l.world.run_for(1.0);
    // Measured after a second of contact rather than taken as zero, since only the standstill from
    // here on matters.
    const float held_at = car->transform().position().z;
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(car->child(0).get_component<engine::Animator>()->enabled());
    l.world.run_for(1.0);
    EXPECT_NEAR(car->transform().position().z, held_at, 0.01f);

    player->transform().set_position({50, 1, -50});  // the player leaves
    // The wait runs from the end of the contact: at 2.9 seconds the follower is still off and at
    // 3.1 it is on. The margins leave room for the frames in which the exit is noticed.
    l.world.run_for(3.0 - 0.1);
    EXPECT_FALSE(follower->enabled());
    l.world.run_for(0.2);
    EXPECT_TRUE(follower->enabled());
    l.world.run_for(1.0);
    // A second at speed 5 covers about 5 units; asking for more than 3 leaves slack for the
    // restart.
    EXPECT_GT(car->transform().position().z, held_at + 3.0f);
}

TEST(blast, ThrowsAnyPlayerUpAlikeWhateverItsMassAndRemovesItFourSecondsLater) {
    Level l;
    engine::Ref<engine::Object> light, heavy, bystander, sound;
    l.load([&](engine::Scene& s) {
        engine::Object& trap = s.create("trap");
        // The volume spans x from -20 to 20, so all three vehicles, at -10, 0 and 10, start inside
        // it and only their tags tell them apart.
        trap.add_component<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {40, 4, 10}, .is_trigger = true});
        sound = &s.create("boom");
        sound->set_active(false);
        trap.add_component<blast>().blastsound = sound;
        light = &vehicle_at(s, "Player", {-10, 1, 0}, 1);
        heavy = &vehicle_at(s, "Player2", {10, 1, 0}, 10000);
        bystander = &vehicle_at(s, "Car", {0, 1, 0});
        // With gravity off and no ground in the scene, vertical speed can come only from the
        // blast, and the bystander's must stay at zero.
        for (auto* o : {light.get(), heavy.get(), bystander.get()}) {
            o->get_component<engine::RigidBody>()->set_use_gravity(false);
        }
    });
    l.world.run_for(0.1);
    const float vy_light = light->get_component<engine::RigidBody>()->velocity().y;
    const float vy_heavy = heavy->get_component<engine::RigidBody>()->velocity().y;
    EXPECT_GT(vy_light, 1.0f);
    // Masses of 1 and 10000 must rise equally fast to within 5 percent, which an equal impulse on
    // both could not give.
    EXPECT_NEAR(vy_light, vy_heavy, 0.05f * vy_light);
    EXPECT_NEAR(bystander->get_component<engine::RigidBody>()->velocity().y, 0.0f, 1e-3);
    EXPECT_TRUE(sound->active_self());
    // This brings the run to 3.9 seconds, with the player still there; the next 0.2 passes the
    // four-second mark.
    l.world.run_for(3.8);
    EXPECT_TRUE(light);
    l.world.run_for(0.2);
    EXPECT_FALSE(light);
    EXPECT_FALSE(heavy);
    EXPECT_TRUE(bystander);
}
