/*
 * Checks the order in which components receive their callbacks as scenes load, objects are
 * switched on and off, and things are destroyed. Most tests place Recorders that write into a
 * journal, step the world and compare the journal with the exact sequence. Created and enable run
 * as soon as an object is live, start waits for the next frame, and destruction waits for the end
 * of a frame. The later tests cover app pause, errors thrown by scripts, and prefabs.
 */
#include "engine/lifecycle.h"

#include <gtest/gtest.h>

#include "fixture.h"

using engine::Object;
using engine::Scene;
using engine_test::Recorder;
using engine_test::SceneFixture;
using Journal = std::vector<std::string>;

TEST(Lifecycle, ActiveAtLoadGetsCreatedEnableThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    f.load([&](Scene& s) {
        Object& parent = s.create("parent");
        // The last argument makes this one record its updates. The child's recorder passes them to
        // the base class instead, so "b" has no update entries below.
        parent.add_component<Recorder>(j, "a", true);
        parent.add_child("child").add_component<Recorder>(j, "b");
    });
    // Each object gets both callbacks before the next object gets its first, parent before child.
    // A component cannot count on a child's on_created having run when its own on_enable does.
    EXPECT_EQ(j, (Journal{"a.created", "a.enable", "b.created", "b.enable"}));
    j.clear();
    f.world.step(0.1);
    f.world.step(0.1);
    // All starts come before the first update of the frame, and the second frame brings no further
    // start.
    EXPECT_EQ(j, (Journal{"a.start", "b.start", "a.update", "a.late", "a.update", "a.late"}));
}

TEST(Lifecycle, NothingRunsWhileTheSceneIsBeingBuilt) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    // Registering "Test" again replaces the fixture's builder, so the scene is loaded directly
    // here and not through f.load.
    f.world.scenes().register_simple_builder("Test", [&](Scene& s) {
        s.create("x").add_component<Recorder>(j, "x");
        EXPECT_TRUE(j.empty());
    });
    f.world.scenes().load("Test");
    f.world.step(0);
    EXPECT_EQ(j, (Journal{"x.created", "x.enable"}));
}

TEST(Lifecycle, InactiveAtLoadIsCreatedAndStartedOnFirstActivation) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    engine::Ref<Object> hidden;
    f.load([&](Scene& s) {
        Object& o = s.create("hidden");
        o.add_component<Recorder>(j, "h");
        // Switching the object off after adding the component is early enough, because no callback
        // runs until the builder has returned.
        o.set_active(false);
        hidden = &o;
    });
    f.world.run_for(1.0);
    EXPECT_TRUE(j.empty());

    hidden->set_active(true);
    // Both callbacks run inside set_active, while start is left for the next frame even though the
    // scene has been running for a second.
    EXPECT_EQ(j, (Journal{"h.created", "h.enable"}));
    f.world.step(0.1);
    EXPECT_EQ(j, (Journal{"h.created", "h.enable", "h.start"}));

    // A second activation enables again but never creates or starts twice.
    hidden->set_active(false);
    hidden->set_active(true);
    f.world.step(0.1);
    EXPECT_EQ(j, (Journal{"h.created", "h.enable", "h.start", "h.disable", "h.enable"}));
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndRestoresOnlyActiveOnes) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    engine::Ref<Object> root, off_child;
    f.load([&](Scene& s) {
        Object& r = s.create("root");
        r.add_child("on").add_component<Recorder>(j, "on");
        Object& off = r.add_child("off");
        off.add_component<Recorder>(j, "off");
        off.set_active(false);
        root = &r;
        off_child = &off;
    });
    j.clear();
    root->set_active(false);
    // The child that was already off gets no disable, since it was never enabled.
    EXPECT_EQ(j, (Journal{"on.disable"}));
    EXPECT_FALSE(root->child(0).active_in_hierarchy());
    // A child keeps its own flag while its parent is off. That flag decides which children come
    // back when the parent is switched on again.
    EXPECT_TRUE(root->child(0).active_self());
    j.clear();
    root->set_active(true);
    EXPECT_EQ(j, (Journal{"on.enable"}));
    EXPECT_FALSE(off_child->active_in_hierarchy());
}

TEST(Lifecycle, DisabledComponentGetsCreatedButNotEnabledOrStarted) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    engine::Ref<Recorder> rec;
    f.load([&](Scene& s) {
        auto& r = s.create("o").add_component<Recorder>(j, "r");
        r.set_enabled(false);
        rec = &r;
    });
    f.world.step(0.1);
    // A disabled component on an active object is still created, unlike one on an inactive object,
    // which gets no callback at all until it is activated.
    EXPECT_EQ(j, (Journal{"r.created"}));
    rec->set_enabled(true);
    f.world.step(0.1);
    EXPECT_EQ(j, (Journal{"r.created", "r.enable", "r.start"}));
}

TEST(Lifecycle, ComponentAddedToLiveObjectIsCreatedAtOnceAndStartsNextFrame) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    Scene& s = f.load([](Scene& scene) { scene.create("o"); });
    s.find("o")->add_component<Recorder>(j, "late", true);
    EXPECT_EQ(j, (Journal{"late.created", "late.enable"}));
    f.world.step(0.1);
    // Start and the first update share one frame, so a component added between frames does not
    // miss an update.
    EXPECT_EQ(j,
              (Journal{"late.created", "late.enable", "late.start", "late.update", "late.late"}));
}

// Deactivates the object it sits on from its first update.
class SelfHider : public engine::Behaviour {
public:
    int updates = 0;
    void on_update() override {
        ++updates;
        // Leaves the update list from inside its own update, so the list has to cope with changing
        // while it is being walked.
        object().set_active(false);
    }
};

TEST(Lifecycle, OnlyOverridersAreVisitedAndLeaversAreSkippedAtOnce) {
    SceneFixture f;
    engine::Ref<SelfHider> hider;
    f.load([&](Scene& s) {
        for (int i = 0; i < 5; ++i)
            s.create("plain" + std::to_string(i)).add_component<engine::Behaviour>();
        hider = &s.create("hider").add_component<SelfHider>();
    });
    f.world.step(0.1);  // start + first visit: plain behaviours take themselves off
    EXPECT_EQ(hider->updates, 1);
    // Nobody is left to visit: the five plain behaviours dropped out when the base class's
    // on_update ran, and the hider by going inactive. An override that calls the base version
    // would drop out in the same way.
    EXPECT_EQ(f.world.lifecycle().hot_count(0), 0u);
    f.world.step(0.1);
    EXPECT_EQ(hider->updates, 1);
    // Activation puts the hider back on the list, so it gets one more update before hiding itself
    // again.
    hider->object().set_active(true);
    f.world.step(0.1);
    EXPECT_EQ(hider->updates, 2);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNull) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    engine::Ref<Object> target;
    engine::Ref<Recorder> child_rec;
    f.load([&](Scene& s) {
        Object& o = s.create("target");
        o.add_component<Recorder>(j, "t");
        child_rec = &o.add_child("c").add_component<Recorder>(j, "c");
        target = &o;
    });
    f.world.step(0.1);
    j.clear();
    target->destroy();
    EXPECT_TRUE(target);  // still alive until the frame ends
    EXPECT_TRUE(j.empty());
    f.world.step(0.1);
    EXPECT_FALSE(target);
    EXPECT_FALSE(child_rec);
    EXPECT_EQ(target, nullptr);
    // The whole subtree is disabled before any of it is destroyed, parent first in both passes.
    // During on_disable the other components in the subtree have therefore not had on_destroy yet.
    EXPECT_EQ(j, (Journal{"t.disable", "c.disable", "t.destroy", "c.destroy"}));
    // Using a handle whose object has gone throws an error that can be caught instead of reading
    // freed memory.
    EXPECT_THROW(target->name(), engine::NullRefError);
}

TEST(Lifecycle, DestroyAfterDelayUsesScaledTime) {
    SceneFixture f;
    engine::Ref<Object> target;
    f.load([&](Scene& s) { target = &s.create("t"); });
    // The scale is changed after this call and still counts. At half speed the 2 s take 4 s of
    // real time: 3.9 s is too early, and 4.1 s is 2.05 s of game time.
    target->destroy(2.0);
    f.world.time().set_time_scale(0.5f);
    f.world.run_for(3.9);  // 1.95 s of game time
    EXPECT_TRUE(target);
    f.world.run_for(0.2);
    EXPECT_FALSE(target);
}

TEST(Lifecycle, AppPauseAndResumeReachLiveComponentsAndPausedAppRunsNoFrames) {
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    f.load([&](Scene& s) {
        s.create("live").add_component<Recorder>(j, "live", true);
        Object& h = s.create("hidden");
        h.add_component<Recorder>(j, "hidden");
        h.set_active(false);
    });
    f.world.step(0.1);
    j.clear();
    const double game_time = f.world.time().time();
    f.world.set_app_paused(true);
    f.world.run_for(1.0);
    // Compared exactly, because a paused app must not move the clock at all.
    EXPECT_EQ(f.world.time().time(), game_time);
    f.world.set_app_paused(false);
    // The hidden object was never live, so it hears of neither the pause nor the resume.
    EXPECT_EQ(j, (Journal{"live.paused", "live.resumed"}));
}

TEST(Lifecycle, ScriptErrorIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Behaviour {
        // Asking for a child that does not exist raises an error inside the update. The lifecycle
        // catches it and logs the class, the callback and the object's name.
        void on_update() override { (void)object().child(3); }
    };
    Journal j;  // outlives the world, which writes to it while tearing down
    SceneFixture f;
    f.load([&](Scene& s) {
        s.create("bad").add_component<Thrower>();
        s.create("good").add_component<Recorder>(j, "good", true);
    });
    engine::LogCapture log;
    f.world.step(0.1);
    EXPECT_TRUE(log.contains("Thrower.on_update: 'bad' has 0 children, no child 3"));
    // The other component still got its update in the frame where the error was raised.
    EXPECT_NE(std::find(j.begin(), j.end(), "good.update"), j.end());
}

TEST(Lifecycle, RootCreatedInALiveSceneGoesLiveAtOnce) {
    Journal j;
    SceneFixture f;
    Scene& s = f.load([](Scene&) {});
    s.create("late root").add_component<Recorder>(j, "r");
    // No step is needed: in a live scene the callbacks run during add_component, so settings made
    // on the returned component come after its on_created.
    EXPECT_EQ(j, (Journal{"r.created", "r.enable"}));
}

TEST(Prefabs, InstantiateBuildsAPlacedCopyThatGoesLiveWhole) {
    Journal j;
    SceneFixture f;
    Scene& s = f.load([](Scene&) {});
    bool child_existed_at_create = false;
    struct Probe : engine::Behaviour {
        bool* seen = nullptr;
        void on_created() override { *seen = object().child_count() == 1; }
    };
    const engine::Prefab prefab("car", [&](Object& root) {
        // The pointer is set after the component is added, and the child comes later still. Both
        // work because on_created waits until the whole template is built. If it ran at once, it
        // would write through a null pointer.
        root.add_component<Probe>().seen = &child_existed_at_create;
        root.add_child("wheel");
    });
    Object* a = prefab.instantiate(s, {1, 2, 3}, engine::Quat::identity());
    Object* b = prefab.instantiate(s, {4, 5, 6}, engine::Quat::identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(child_existed_at_create);
    // Reads the second copy's own position, so two instances of one prefab do not share a
    // transform.
    EXPECT_EQ(b->transform().position().x, 4);
    EXPECT_TRUE(a->active_in_hierarchy());
    engine::LogCapture log;
    // A prefab without a template returns null and logs a line, so callers have to check the
    // result.
    EXPECT_EQ(engine::Prefab().instantiate(s, {}, {}), nullptr);
    EXPECT_TRUE(log.contains("the template is empty"));
}
