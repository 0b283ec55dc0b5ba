/*
 * Steps whole worlds and checks what a frame does and in which order: callbacks, physics steps,
 * platform ticks, posted calls and the saving of preferences. Other cases cover handles to
 * destroyed objects and the arithmetic of poses and blends. Time moves only when a case calls step
 * or run_for, so frame counts and sums are exact and nothing waits for a real clock. Destroying an
 * object is put off to the end of the step, which is why the handle cases step once before they
 * look.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "fixture.h"

using engine::Scene;
using engine_test::SceneFixture;

namespace {

// Records which phase of the frame each callback ran in.
class PhaseProbe : public engine::Behaviour {
public:
    // Set by the test right after the component is added and before the first step; the callbacks
    // use it unchecked.
    std::vector<std::string>* journal = nullptr;
    void on_start() override { journal->push_back("start"); }
    void on_fixed_update() override { journal->push_back("fixed"); }
    void on_update() override {
        journal->push_back("update");
        // One sequence is enough, as it destroys the object; without the flag the second update
        // would start another.
        if (!scheduled) {
            scheduled = true;
            start_sequence(tick());
        }
    }
    void on_late_update() override { journal->push_back("late"); }
    // Started in one frame's update, it goes on after the updates of the next frame. The object it
    // destroys still gets that frame's late update, and only then on_destroy.
    engine::Sequence tick() {
        co_await engine::next_frame();
        journal->push_back("sequence");
        object().destroy();
    }
    void on_destroy() override { journal->push_back("destroy"); }
    bool scheduled = false;
};

}  // namespace

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> j;  // outlives the world
    SceneFixture f;
    f.load([&](Scene& s) { s.create("p").add_component<PhaseProbe>().journal = &j; });
    // A frame of 0.02 seconds is exactly one physics step, so each frame shows one "fixed".
    f.world.step(0.02);
    f.world.step(0.02);
    EXPECT_EQ(j, (std::vector<std::string>{"start", "fixed", "update", "late", "fixed", "update",
                                           "sequence", "late", "destroy"}));
}

TEST(FrameLoop, PhysicsStepsFollowScaledTime) {
    struct Counter : engine::Behaviour {
        int steps = 0;
        void on_fixed_update() override { ++steps; }
    };
    struct Case {
        float scale;
        double unscaled;
        int steps;
    };
    // A physics step is 0.02 scaled seconds: one second at scale 1 gives 50. At scale 8, 0.16
    // seconds become 1.28 and give 64.
    for (const Case c :
         {Case{1.0f, 1.0, 50}, Case{0.0f, 1.0, 0}, Case{8.0f, 0.16, 64}, Case{0.5f, 1.0, 25}}) {
        SCOPED_TRACE(c.scale);
        SceneFixture f;
        engine::Ref<Counter> counter;
        f.load([&](Scene& s) { counter = &s.create("c").add_component<Counter>(); });
        f.world.step(0);  // start
        f.world.time().set_time_scale(c.scale);
        // The frames do not match the physics step. At scale 1 a frame is half a step and the rest
        // must carry over; at scale 8 a frame holds four steps.
        f.world.run_for(c.unscaled, 1.0 / 100);
        EXPECT_EQ(counter->steps, c.steps);
    }
}

TEST(FrameLoop, ScaledAndUnscaledDeltas) {
    engine::World world;
    world.time().set_time_scale(0.25f);
    world.step(0.1);
    EXPECT_FLOAT_EQ(world.time().delta_time(), 0.025f);
    EXPECT_FLOAT_EQ(world.time().unscaled_delta_time(), 0.1f);
    engine::LogCapture log;
    world.time().set_time_scale(-1.0f);
    // A refused scale leaves the one set before it in force.
    EXPECT_EQ(world.time().time_scale(), 0.25f);
    EXPECT_TRUE(log.contains("must be a finite number >= 0"));
}

TEST(FrameLoop, PlatformTicksRunEvenWhileTheAppIsPaused) {
    engine::World world;
    double ticked = 0;
    const int id = world.add_platform_tick([&](double dt) { ticked += dt; });
    world.set_app_paused(true);
    // Four frames of a quarter second: the ticks get the real time while the game's own clock
    // stands still.
    world.run_for(1.0, 0.25);
    EXPECT_DOUBLE_EQ(ticked, 1.0);
    EXPECT_DOUBLE_EQ(world.time().time(), 0.0);
    world.remove_platform_tick(id);
    world.step(1.0);
    EXPECT_DOUBLE_EQ(ticked, 1.0);
}

TEST(FrameLoop, ATickMayRemoveItselfAndOthersAndAddOneWhichRunsFromTheNextFrame) {
    // An ad closing removes its own tick from inside it, and the SDK adds another.
    engine::World world;
    std::vector<std::string> ran;
    int second = 0, added = 0;
    const auto name = std::make_shared<std::string>("first");  // owned by the tick
    // Declared before the tick is added, because the tick captures it by reference and its value
    // is only known once the add returns.
    int first = 0;
    first = world.add_platform_tick([&, name](double) {
        ran.push_back(*name);
        world.remove_platform_tick(first);
        world.remove_platform_tick(second);
        added = world.add_platform_tick([&](double) { ran.push_back("added"); });
        ran.push_back(*name + " again");  // its captures live until it returns
    });
    second = world.add_platform_tick([&](double) { ran.push_back("second"); });
    world.step(0.1);
    // Changes made during a frame's ticks count from the next frame: "second" still runs although
    // it was just removed, and "added" does not run yet.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first again", "second"}));
    ran.clear();
    world.step(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
    world.remove_platform_tick(added);
}

TEST(FrameLoop, PostedCallbacksRunOnTheNextTimerPhaseNeverInside) {
    engine::World world;
    int calls = 0;
    world.post([&] { ++calls; });
    // Posting only queues the call, even outside a step.
    EXPECT_EQ(calls, 0);
    world.step(0.01);
    EXPECT_EQ(calls, 1);
}

TEST(Handles, StaleHandleNeverReachesALaterObjectInTheSameSlot) {
    SceneFixture f;
    engine::Ref<engine::Object> first;
    f.load([&](Scene& s) { first = &s.create("first"); });
    first->destroy();
    f.world.step(0.1);
    engine::Object& second = f.world.scenes().active()->create("second");
    // Proves the slot was really used again; otherwise the stale handle would be empty for a
    // simpler reason.
    EXPECT_EQ(first.raw_index(), engine::Ref<engine::Object>(&second).raw_index());
    EXPECT_FALSE(first);
    // A stale handle also compares equal to an empty one.
    EXPECT_EQ(first, engine::Ref<engine::Object>());
}

TEST(Handles, ComponentHandlesCastAndReadNullWithTheirObject) {
    SceneFixture f;
    engine::Ref<engine::Component> as_base;
    f.load([&](Scene& s) {
        as_base = engine::Ref<engine::Behaviour>(&s.create("o").add_component<engine::Behaviour>());
    });
    EXPECT_TRUE(as_base.as<engine::Behaviour>());
    // A cast to a type the component does not have gives an empty handle.
    EXPECT_FALSE(as_base.as<PhaseProbe>());
    as_base->object().destroy();
    f.world.step(0.1);
    EXPECT_FALSE(as_base.as<engine::Behaviour>());
}

TEST(Transforms, WorldPoseComposesThroughParents) {
    SceneFixture f;
    engine::Ref<engine::Object> child;
    f.load([&](Scene& s) {
        engine::Object& p = s.create("p");
        p.transform().set_position({10, 0, 0});
        p.transform().set_rotation(engine::Quat::euler(0, 90, 0));
        child = &p.add_child("c");
    });
    child->transform().set_local_position({0, 0, 2});
    // The parent's quarter turn takes the child's local (0, 0, 2) to (2, 0, 0), and the parent
    // stands at x = 10, so the child is at x = 12.
    const engine::Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 12, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    child->transform().set_position({10, 5, -3});
    EXPECT_NEAR(child->transform().position().y, 5, 1e-5);
    EXPECT_NEAR(child->transform().position().z, -3, 1e-5);
    // The child has no turn of its own, so it shows the parent's 90 degrees.
    EXPECT_NEAR(child->transform().rotation().yaw_degrees(), 90, 1e-3);
}

TEST(Transforms, SlerpTurnsAlongTheShorterArcAndClampsItsFraction) {
    using engine::Quat;
    struct Case {
        float from, to, t, yaw;
    };
    // Yaws in degrees; 170 to -170 is a 20 degree turn through 180, not 340 back.
    for (const Case& c : std::vector<Case>{{0, 90, 0.5f, 45},
                                           {0, 90, 0.25f, 22.5f},
                                           {170, -170, 0.5f, 180},
                                           {0, 90, 1.5f, 90},
                                           {0, 90, -1, 0},
                                           {30, 30.01f, 0.5f, 30.005f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
        const Quat q = engine::slerp(Quat::euler(0, c.from, 0), Quat::euler(0, c.to, 0), c.t);
        const float yaw = q.yaw_degrees();
        // The remainder takes out whole turns, so 180 and -180 count as the same yaw.
        EXPECT_NEAR(std::remainder(yaw - c.yaw, 360.0f), 0, 1e-2);
        EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1, 1e-5);
    }
    const engine::Vec3 half = engine::lerp({0, 0, 0}, {10, -4, 2}, 0.5f);
    EXPECT_NEAR(half.x, 5, 1e-6);
    EXPECT_NEAR(half.y, -2, 1e-6);
    EXPECT_NEAR(engine::lerp({0, 0, 0}, {10, 0, 0}, 3).x, 10, 1e-6);
}

TEST(Transforms, NlerpStaysUnitAndTakesTheShorterArcWhenTheSignsDisagree) {
    using engine::Quat;
    const Quat a = Quat::euler(0, 170, 0);
    const Quat b = Quat::euler(0, -170, 0);
    // The same rotation as b with every sign flipped: the blend must not care.
    const Quat minus_b{-b.w, -b.x, -b.y, -b.z};
    for (const Quat& to : {b, minus_b}) {
        const Quat q = engine::nlerp(a, to, 0.5f);
        EXPECT_NEAR(std::remainder(q.yaw_degrees() - 180, 360.0f), 0, 1e-2);
        EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1, 1e-5);
    }
    // Its ends are its ends, and a small step agrees with slerp's.
    EXPECT_NEAR(engine::nlerp(a, b, 1).yaw_degrees(), -170, 1e-2);
    // A quarter of 20 degrees is 5. The tolerance is wider here because nlerp does not turn at an
    // even speed.
    const Quat near_a = engine::nlerp(Quat::euler(0, 0, 0), Quat::euler(0, 20, 0), 0.25f);
    EXPECT_NEAR(near_a.yaw_degrees(), 5, 0.1);
}

TEST(FrameLoop, PreferencesReachTheFileAtTheEndOfAChangedFrame) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("busgame-world-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto path = dir / "prefs.json";
    // Opens a second store on the same file, so it sees what has reached the disk and not what the
    // world holds in memory. A missing file or key reads as 0.
    auto on_disk = [&](const char* key) {
        engine::PrefsStore store(engine::make_posix_file_ops());
        store.open(path);
        return store.get_int(key);
    };
    {
        // The world lives in an inner scope, so that it is destroyed before the last check reads
        // the file.
        engine::World world;
        world.prefs().open(path);
        world.prefs().set_int("TotalCash", 500);
        EXPECT_EQ(on_disk("TotalCash"), 0);  // not before the frame ends
        world.step(0.01);
        world.prefs().finish_writes();  // the frame handed it to the writer thread
        EXPECT_EQ(on_disk("TotalCash"), 500);
        world.prefs().set_int("TotalCash", 600);
        world.set_app_paused(true);  // a paused app may never come back: saved at once
        EXPECT_EQ(on_disk("TotalCash"), 600);
        world.set_app_paused(false);
        // No step and no pause follow, so only the world's destruction can save this value.
        world.prefs().set_int("TotalCash", 700);
    }  // and at quit
    EXPECT_EQ(on_disk("TotalCash"), 700);
    std::filesystem::remove_all(dir);
}
