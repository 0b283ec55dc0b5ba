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
    f.world.run_for(0.5 - 1.0 / 60);
    EXPECT_EQ(s->steps.size(), 2u);
    f.world.run_for(1.0 / 60);
    EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(SequenceTest, StopsOnDeactivationAndDoesNotComeBack) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    f.world.run_for(0.5);
    s->object().set_active(false);
    EXPECT_EQ(s->running_sequences(), 0u);
    s->object().set_active(true);
    f.world.run_for(5.0);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"}));
}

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
    EXPECT_TRUE(s->steps.empty());
    EXPECT_TRUE(log.contains("'stepper' is not active"));
}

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
    f.world.run_for(0.99);
    EXPECT_EQ(s->steps.size(), 2u);
    f.world.run_for(0.02);
    EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(SequenceTest, SequencesOfOneComponentRunSideBySide) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    s->start_sequence(s->two_waits(0.5, 0.25));
    f.world.run_for(2.0);
    EXPECT_EQ(s->steps,
              (std::vector<std::string>{"begin", "begin", "first", "second", "first", "second"}));
}

TEST_F(SequenceTest, DestroyedComponentsSequencesStop) {
    s->start_sequence(s->two_waits(1.0, 1.0));
    Object& o = s->object();
    o.destroy();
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
