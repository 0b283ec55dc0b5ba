/*
 * Checks the coroutine sequences that components start: when their steps run, what stops them and
 * what happens to their frames. A sequence runs at once up to its first wait, and after that the
 * stepped world resumes it from its timers. Stepper covers single sequences, and Nester covers
 * sequences that await others, where a chain counts as one running sequence and ends as a whole.
 * Both write named steps into a list on the component, so the tests compare the order of steps
 * after running the world for a chosen time.
 */
#include "engine/sequence.h"

#include <gtest/gtest.h>

#include "fixture.h"

using engine::Object;
using engine::Scene;
using engine::Sequence;
using engine_test::SceneFixture;

namespace {

// Runs the sequences a test asks for and records when each step happened.
class Stepper : public engine::Behaviour {
public:
    // `steps` and `at` grow together in note(), so the same index in both describes one step.
    std::vector<std::string> steps;
    std::vector<double> at;

    Sequence two_waits(double a, double b) {
        note("begin");
        co_await engine::wait(a);
        note("first");
        co_await engine::wait(b);
        note("second");
    }
    Sequence frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await engine::next_frame();
            note("frame");
        }
    }
    // Deactivating the object from inside the body does not cut the body short. It runs on to its
    // next co_await and ends there, so "never" must not appear.
    Sequence hide_self_then_continue() {
        note("begin");
        object().set_active(false);
        note("still running");
        co_await engine::wait(1.0);
        note("never");
    }
    Sequence throws_after(double s) {
        co_await engine::wait(s);
        throw std::runtime_error("boom");
    }
    engine::SequenceId mine;
    // Begins with a wait because `mine` is assigned only when start_sequence returns, and that is
    // after the body has run up to its first wait. Stopping before that would use a null handle.
    Sequence stops_itself() {
        co_await engine::wait(0.5);
        stop_sequence(mine);
        // is_running already says false here, although this very body is still executing.
        note(is_running(mine) ? "still counted as running" : "runs on to its next wait");
        co_await engine::wait(0.5);
        note("never");
    }

private:
    void note(const char* what) {
        steps.emplace_back(what);
        at.push_back(time().time());
    }
};

struct SequenceTest : ::testing::Test {
    SceneFixture f;
    engine::Ref<Stepper> s;
    void SetUp() override {
        f.load([&](Scene& scene) { s = &scene.create("stepper").add_component<Stepper>(); });
    }
};

}  // namespace

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"}));
}

// The second wait counts from the first deadline, not from the frame that noticed it. With 0.7 s
// frames the 1.5 s deadline is met in the frame ending at 2.1, and the next one, 1.5 + 0.5 = 2.0,
// falls due in that same frame. Counting from 2.1 would give 2.6 and finish only at 2.8.
TEST_F(SequenceTest, ChainedDeadlinesDoNotDriftWhateverTheFrameLength) {
    struct Case {
        double frame;
        double done_by;  // first frame boundary at or after 2.0 s
    };
    for (const Case c : {Case{1.0 / 60, 2.0}, Case{0.7, 2.1}, Case{0.3, 2.1}, Case{2.5, 2.5}}) {
        SCOPED_TRACE(c.frame);
        SceneFixture g;
        engine::Ref<Stepper> st;
        g.load([&](Scene& scene) { st = &scene.create("s").add_component<Stepper>(); });
        st->start_sequence(st->two_waits(1.5, 0.5));
        const double start = g.world.time().time();
        g.world.run_until([&] { return st->steps.size() == 3; }, 10.0, c.frame);
        EXPECT_NEAR(g.world.time().time() - start, c.done_by, 1e-9);
    }
}

TEST_F(SequenceTest, LongChainEndsExactlyOnTimeAtSixtyFrames) {
    s->start_sequence(s->two_waits(13.5, 0.5));
    f.world.run_for(13.5);
    EXPECT_EQ(s->steps.size(), 2u);
    // 29 of the 30 frames that make half a second, so the second deadline at 14.0 s is still one
    // frame away. Rounding built up over more than 800 frames of 1/60 s must not move it to a
    // neighbouring frame.
    f.world.run_for(0.5 - 1.0 / 60);
    EXPECT_EQ(s->steps.size(), 2u);
    f.world.run_for(1.0 / 60);
    EXPECT_EQ(s->steps.size(), 3u);
}

// Deactivation drops the sequence at once, half way through its first wait. Activating again does
// not bring it back, though 5 s would be enough for both waits.
TEST_F(SequenceTest, StopsOnDeactivationAndDoesNotComeBack) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    f.world.run_for(0.5);
    s->object().set_active(false);
    EXPECT_EQ(s->running_sequences(), 0u);
    s->object().set_active(true);
    f.world.run_for(5.0);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"}));
}

// Unlike deactivating the object, disabling the component is no reason to stop: both waits end by
// 2.0 s, within the 2.5 s run.
TEST_F(SequenceTest, DisablingTheComponentLeavesItsSequencesRunning) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    s->set_enabled(false);
    f.world.run_for(2.5);
    EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(SequenceTest, DeactivatingItsOwnObjectEndsAtTheNextWait) {
    s->start_sequence(s->hide_self_then_continue());
    f.world.run_for(3.0);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin", "still running"}));
    EXPECT_EQ(s->running_sequences(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectRunsNothingAndSaysWhy) {
    s->object().set_active(false);
    engine::LogCapture log;
    s->start_sequence(s->two_waits(1.0, 1.0));
    // Not even the part before the first wait runs, otherwise "begin" would be here.
    EXPECT_TRUE(s->steps.empty());
    EXPECT_TRUE(log.contains("'stepper' is not active"));
}

// Timed waits follow game time, which stands still at scale 0, while next_frame only needs frames
// to pass. After the scale is back at 1, the wait still needs its full second, so "first" comes at
// the end of that second and "second" is not due yet.
TEST_F(SequenceTest, TimeScaleZeroHoldsWaitsButNotFrameWaits) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    s->start_sequence(s->frames(3));
    f.world.time().set_time_scale(0.0f);
    f.world.run_for(10.0);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "frame"), 3);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "first"), 0);
    f.world.time().set_time_scale(1.0f);
    f.world.run_for(1.0);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "first"), 1);
}

TEST_F(SequenceTest, TimeScaleEightRunsWaitsEightTimesFaster) {
    f.world.time().set_time_scale(8.0f);
    s->start_sequence(s->two_waits(4.0, 4.0));
    // At scale 8 this is about 7.92 s of game time, just short of the 8 s that both waits need.
    // The further 0.02 s brings it to about 8.08 s.
    f.world.run_for(0.99);
    EXPECT_EQ(s->steps.size(), 2u);
    f.world.run_for(0.02);
    EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(SequenceTest, SequencesOfOneComponentRunSideBySide) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    s->start_sequence(s->two_waits(0.5, 0.25));
    f.world.run_for(2.0);
    // The first sequence is due at 1.0 and 2.0 s, the second at 0.5 and 0.75 s, so the shorter one
    // finishes before the longer one ends its first wait.
    EXPECT_EQ(s->steps,
              (std::vector<std::string>{"begin", "begin", "first", "second", "first", "second"}));
}

TEST_F(SequenceTest, AHandleStopsItsOneSequenceAndNothingElse) {
    const engine::SequenceId first = s->start_sequence(s->two_waits(1.0, 1.0));
    const engine::SequenceId second = s->start_sequence(s->two_waits(1.0, 1.0));
    const engine::SequenceId third = s->start_sequence(s->frames(1));
    EXPECT_FALSE(first.is_null());
    EXPECT_NE(first, second);
    f.world.step(0.1);  // `third` has ended: its handle is stale
    EXPECT_FALSE(s->is_running(third));

    s->stop_sequence(second);
    EXPECT_FALSE(s->is_running(second));
    EXPECT_TRUE(s->is_running(first));
    // Stale, null and another component's handles reach nothing, though the next
    // sequence may take the stopped one's slot.
    const engine::SequenceId later = s->start_sequence(s->two_waits(1.0, 1.0));
    engine::Ref<Stepper> other;
    f.world.scenes().active()->create("other");
    other = &f.world.scenes().active()->find("other")->add_component<Stepper>();
    const engine::SequenceId foreign = other->start_sequence(other->two_waits(5.0, 5.0));
    // Each of these handles must be ignored without touching a live sequence; `later` is the one
    // most at risk, as a reused slot could make it look like `second`.
    for (const engine::SequenceId& h : {second, third, engine::SequenceId{}, foreign}) {
        s->stop_sequence(h);
        EXPECT_FALSE(s->is_running(h));
    }
    EXPECT_TRUE(other->is_running(foreign));
    EXPECT_TRUE(s->is_running(first));
    EXPECT_TRUE(s->is_running(later));
    f.world.run_for(3.0);
    // `first` ends at 2.0 s and `later`, started 0.1 s in, at 2.1 s. `second` was stopped, and the
    // foreign sequence writes to its own component's list.
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "second"), 2) << "first and later";
}

TEST_F(SequenceTest, ASequenceStoppingItselfEndsAtItsNextWait) {
    s->mine = s->start_sequence(s->stops_itself());
    f.world.run_for(2.0);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"runs on to its next wait"}));
    EXPECT_EQ(s->running_sequences(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectGivesANullHandle) {
    s->object().set_active(false);
    engine::LogCapture log;
    EXPECT_TRUE(s->start_sequence(s->two_waits(1.0, 1.0)).is_null());
}

TEST_F(SequenceTest, DestroyedComponentsSequencesStop) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    Object& o = s->object();
    o.destroy();
    // Runs past both deadlines, so a wait left pending by the destroyed component would come due
    // here.
    f.world.run_for(3.0);
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, AnErrorEndsOnlyThatSequence) {
    engine::LogCapture log;
    s->start_sequence(s->throws_after(0.5));
    s->start_sequence(s->two_waits(1.0, 1.0));
    f.world.run_for(2.5);
    EXPECT_TRUE(log.contains("Stepper: a delayed sequence stopped on an error: boom"));
    EXPECT_EQ(s->steps.back(), "second");
}

namespace {

// Counts the coroutine frames that are gone: a frame's locals die with it.
struct FrameProbe {
    int* gone;
    // Counts once for each frame because the probe is built in place and never copied; a copy
    // would add a count of its own.
    ~FrameProbe() { ++*gone; }
};

// Sequences that await sequences.
class Nester : public engine::Behaviour {
public:
    std::vector<std::string> steps;
    std::vector<double> at;
    int frames_gone = 0;
    // Points to the component's own counter unless a test redirects it. A probe copies the pointer
    // when its sequence begins, so a redirection must come before the start. It is needed when the
    // component is destroyed, as frames_gone goes with it.
    int* gone_counter = &frames_gone;
    engine::SequenceId started;

    Sequence inner(double s) {
        FrameProbe probe{gone_counter};
        note("inner begin");
        co_await engine::wait(s);
        note("inner end");
    }
    Sequence outer(double inner_wait, double then) {
        FrameProbe probe{gone_counter};
        note("outer begin");
        co_await inner(inner_wait);
        note("outer after");
        co_await engine::wait(then);
        note("outer end");
    }
    // Three deep, through a sequence made by a lambda (it belongs to nobody) and one
    // that ends without waiting.
    Sequence deep() {
        // The lambda's coroutine reaches `this` through the lambda object, so that object must
        // live until the coroutine ends. As a local of deep() it sits in the outer frame, which
        // stays suspended but alive during the await.
        const auto middle = [this]() -> Sequence {
            co_await inner(0.25);
            co_await at_once();
            note("middle end");
        };
        co_await middle();
        note("deep end");
    }
    Sequence at_once() {
        note("at once");
        // Without a co_return or co_await the function would not be a coroutine and would have no
        // Sequence to return.
        co_return;
    }
    Sequence inner_throws() {
        FrameProbe probe{gone_counter};
        co_await engine::wait(0.5);
        throw std::runtime_error("inner boom");
    }
    Sequence outer_of_throw() {
        FrameProbe probe{gone_counter};
        co_await inner_throws();
        note("never");
    }
    Sequence inner_hides_object() {
        note("inner begin");
        object().set_active(false);
        co_await engine::wait(1.0);
        note("never");
    }
    Sequence outer_of_hide() {
        co_await inner_hides_object();
        note("never");
    }
    Sequence awaits_other(Nester& other) {
        note("begin");
        co_await other.inner(1.0);
        note("went on");
    }

private:
    void note(const char* what) {
        steps.emplace_back(what);
        // Takes the time of the timer event and not of the frame, so even a single 2.5 s frame
        // stamps the steps at 1.5 and 2.0 s.
        at.push_back(world().timers().event_time());
    }
};

struct NestedSequenceTest : ::testing::Test {
    SceneFixture f;
    engine::Ref<Nester> n;
    void SetUp() override {
        f.load([&](Scene& scene) { n = &scene.create("nester").add_component<Nester>(); });
    }
};

}  // namespace

TEST_F(NestedSequenceTest, InnerRunsAtOnceAndTheOuterResumesAtItsDeadline) {
    for (const double frame : {1.0 / 60, 0.7, 0.3, 2.5}) {
        SCOPED_TRACE(frame);
        SceneFixture g;
        engine::Ref<Nester> m;
        g.load([&](Scene& scene) { m = &scene.create("m").add_component<Nester>(); });
        const double start = g.world.time().time();
        m->start_sequence(m->outer(1.5, 0.5));
        EXPECT_EQ(m->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
        EXPECT_EQ(m->running_sequences(), 1u) << "the pair is one running sequence";
        g.world.run_until([&] { return m->steps.size() == 5; }, 10.0, frame);
        ASSERT_EQ(m->steps, (std::vector<std::string>{"outer begin", "inner begin", "inner end",
                                                      "outer after", "outer end"}));
        // Each step is stamped with the game time its timer event ran at.
        EXPECT_NEAR(m->at[2] - start, 1.5, 1e-9);
        EXPECT_NEAR(m->at[3] - start, 1.5, 1e-9) << "resumed in the inner's own timer event";
        EXPECT_NEAR(m->at[4] - start, 2.0, 1e-9);
        EXPECT_EQ(m->running_sequences(), 0u);
        // One frame for the inner and one for the outer, both freed on finishing normally.
        EXPECT_EQ(m->frames_gone, 2);
    }
}

TEST_F(NestedSequenceTest, ChainsThreeDeepThroughALambdaAndASequenceThatNeverWaits) {
    n->start_sequence(n->deep());
    // The 0.25 s wait is the only one in the chain. Everything after "inner end" follows without
    // another wait, so 0.3 s is enough for all three levels.
    f.world.run_for(0.3);
    EXPECT_EQ(n->steps, (std::vector<std::string>{"inner begin", "inner end", "at once",
                                                  "middle end", "deep end"}));
    EXPECT_EQ(n->running_sequences(), 0u);
}

TEST_F(NestedSequenceTest, StoppingTheOuterStopsTheInnerAndFreesBoth) {
    struct Case {
        const char* how;
        std::function<void(Nester&)> stop;
    };
    const Case cases[] = {
        {"deactivation", [](Nester& m) { m.object().set_active(false); }},
        {"stop all", [](Nester& m) { m.stop_all_sequences(); }},
        {"its handle", [](Nester& m) { m.stop_sequence(m.started); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SceneFixture g;
        engine::Ref<Nester> m;
        g.load([&](Scene& scene) { m = &scene.create("m").add_component<Nester>(); });
        // The handle is kept on the component so that the stop functions, which receive only the
        // Nester, can reach it.
        m->started = m->start_sequence(m->outer(1.0, 1.0));
        g.world.run_for(0.5);
        c.stop(*m);
        EXPECT_EQ(m->frames_gone, 2) << "both frames are gone at once";
        EXPECT_EQ(m->running_sequences(), 0u);
        // Matters for the deactivation case: an object that is active again must not revive the
        // pair, even with 3 s to run.
        m->object().set_active(true);
        g.world.run_for(3.0);
        EXPECT_EQ(m->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    }
}

TEST_F(NestedSequenceTest, DestroyingTheComponentWhileTheInnerWaitsFreesBoth) {
    int gone = 0;  // outlives the component
    n->gone_counter = &gone;
    n->start_sequence(n->outer(1.0, 1.0));
    f.world.run_for(0.5);
    n->object().destroy();
    // The reference and the counter are checked only after a frame has passed since the destroy()
    // call.
    f.world.step(0.01);
    EXPECT_FALSE(n);
    EXPECT_EQ(gone, 2);
    f.world.run_for(3.0);  // the pending resumption finds nothing to resume
    EXPECT_EQ(gone, 2);
}

TEST_F(NestedSequenceTest, AnInnerThatStopsItsOwnObjectEndsTheOuterAtItsNextWait) {
    n->start_sequence(n->outer_of_hide());
    f.world.run_for(3.0);
    EXPECT_EQ(n->steps, (std::vector<std::string>{"inner begin"}));
    EXPECT_EQ(n->running_sequences(), 0u);
}

// The exception leaves inner_throws at 0.5 s and ends the awaiting outer as well, with one log
// line for the pair. The independent sequence still reaches its end at 1.5 s. Two frames from each
// pair make the four that are gone.
TEST_F(NestedSequenceTest, AnErrorInTheInnerIsLoggedAndEndsTheOuterOnly) {
    engine::LogCapture log;
    n->start_sequence(n->outer_of_throw());
    n->start_sequence(n->outer(1.0, 0.5));
    f.world.run_for(2.0);
    EXPECT_EQ(log.count("Nester: a delayed sequence stopped on an error: inner boom"), 1);
    EXPECT_EQ(std::count(n->steps.begin(), n->steps.end(), "never"), 0);
    EXPECT_EQ(n->steps.back(), "outer end") << "the other sequence went on";
    EXPECT_EQ(n->frames_gone, 4);
    EXPECT_EQ(n->running_sequences(), 0u);
}

TEST_F(NestedSequenceTest, AwaitingAnotherComponentsSequenceIsRefusedAndGoesOnAtOnce) {
    engine::Ref<Nester> other;
    f.world.scenes().active()->create("other");
    other = &f.world.scenes().active()->find("other")->add_component<Nester>();
    engine::LogCapture log;
    n->start_sequence(n->awaits_other(*other));
    // No world step has run yet: the refused await does not suspend, so the whole body finishes
    // inside start_sequence.
    EXPECT_EQ(n->steps, (std::vector<std::string>{"begin", "went on"}));
    EXPECT_TRUE(other->steps.empty()) << "the other component's sequence never runs";
    EXPECT_TRUE(log.contains("Nester: a sequence awaited a sequence of Nester on 'other'"));
    EXPECT_EQ(n->running_sequences(), 0u);
    EXPECT_EQ(other->running_sequences(), 0u);
}
