/*
 * Checks delayed calls by name: invoke looks the name up in the table from invocables(), keeps the
 * call with a deadline in scaled time, and a later frame runs it. Tests schedule calls, move the
 * clock and compare the calls list, which each method appends to. They also cover cancelling,
 * destroyed components, names made at run time, and tables that extend a base class's table.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using engine::Scene;
using engine_test::SceneFixture;

namespace {

class Caller : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void delay1() { calls.emplace_back("delay1"); }
    void Delay_Home() { calls.emplace_back("Delay_Home"); }

    const engine::InvokeTable& invocables() const override {
        // Built on first use and then shared by all Caller objects, so the rows must take the
        // component as a parameter and cannot hold on to one instance.
        static const auto table = [] {
            auto t = engine::InvokeTable::of<Caller>({
                {"delay1", &Caller::delay1},
                {"Delay_Home", &Caller::Delay_Home},
            });
            // A family of names built at run time: "load" followed by a slot number.
            for (int slot = 0; slot < 5; ++slot) {
                // The slot is captured by value because the loop variable is gone long before the
                // call runs.
                t.add_call<Caller>("load" + std::to_string(slot), [slot](Caller& c) {
                    c.calls.push_back("load" + std::to_string(slot));
                });
            }
            return t;
        }();
        return table;
    }
};

// The test framework makes a new instance for each test, so every test starts with its own world
// and no pending calls.
struct InvokeTest : ::testing::Test {
    SceneFixture f;
    engine::Ref<Caller> c;
    void SetUp() override {
        f.load([&](Scene& s) { c = &s.create("caller").add_component<Caller>(); });
    }
};

}  // namespace

TEST_F(InvokeTest, FiresOnceAfterItsDelayInDeadlineOrder) {
    // The later call is scheduled first, so the result shows sorting by deadline and not by order
    // of scheduling.
    c->invoke("Delay_Home", 2.0);
    c->invoke("delay1", 1.0);
    f.world.run_for(1.5);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"delay1"}));
    f.world.run_for(5.0);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"delay1", "Delay_Home"}));
}

TEST_F(InvokeTest, SurvivesDeactivationAndDiesWithTheComponent) {
    c->invoke("delay1", 1.0);
    // Pending calls belong to the component and not to its active state, so the call still arrives
    // while the object is inactive.
    c->object().set_active(false);
    f.world.run_for(1.5);
    EXPECT_EQ(c->calls.size(), 1u);

    c->invoke("delay1", 1.0);
    c->object().destroy();
    f.world.run_for(2.0);  // must not touch the destroyed component
    EXPECT_FALSE(c);
}

TEST_F(InvokeTest, CancelByNameLeavesOtherNamesAndCancelAllClearsEverything) {
    c->invoke("delay1", 1.0);
    // The same name may be pending more than once. Cancelling by name removes both entries, while
    // a second call does not replace the first.
    c->invoke("delay1", 1.5);
    c->invoke("Delay_Home", 1.0);
    c->cancel_invoke("delay1");
    EXPECT_FALSE(c->is_invoking("delay1"));
    EXPECT_TRUE(c->is_invoking("Delay_Home"));
    f.world.run_for(2.0);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"Delay_Home"}));

    c->invoke("delay1", 1.0);
    c->invoke("load3", 1.0);
    c->cancel_invoke();
    f.world.run_for(2.0);
    // The one entry is from the first half of the test, so neither cancelled call has run.
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(InvokeTest, NamesBuiltAtRunTimeWork) {
    // The deadlines run from 0.5 s to 2.5 s, all within the 2.6 s that follow.
    for (int slot = 0; slot < 5; ++slot) c->invoke("load" + std::to_string(slot), 0.5 * (slot + 1));
    f.world.run_for(2.6);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"load0", "load1", "load2", "load3", "load4"}));
}

TEST_F(InvokeTest, UnknownNameIsOneClearLogLine) {
    engine::LogCapture log;
    c->invoke("LoadVideoAD", 1.0);
    // The complaint comes at the call to invoke and not at the deadline, since no time has passed.
    // Nothing is left pending.
    EXPECT_EQ(log.count("Caller.invoke: no method named 'LoadVideoAD'"), 1);
    EXPECT_FALSE(c->is_invoking());
}

TEST_F(InvokeTest, TimeScaleZeroHoldsAndEightSpeedsUp) {
    c->invoke("delay1", 3.0);
    f.world.time().set_time_scale(0.0f);
    f.world.run_for(10.0);
    EXPECT_TRUE(c->calls.empty());
    f.world.time().set_time_scale(8.0f);
    // The 10 s at scale 0 counted for nothing, so the full 3 s remain. At scale 8 they take 0.375
    // s, and the extra 0.01 s carries the clock past the deadline.
    f.world.run_for(3.0 / 8 + 0.01);
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(InvokeTest, ACallScheduledFromACallChainsFromItsDeadline) {
    // delay1 at 3 s schedules Delay_Home 10 s later: 13 s exactly, even with long frames.
    struct Chain : Caller {
        void first() {
            calls.emplace_back("first");
            invoke("delay1", 10.0);
        }
        const engine::InvokeTable& invocables() const override {
            static const auto t = engine::InvokeTable::of<Chain>(
                {{"first", &Chain::first}, {"delay1", &Chain::delay1}});
            return t;
        }
    };
    // A separate world whose clock has not run yet, so the times below count from 0.
    SceneFixture g;
    engine::Ref<Chain> ch;
    g.load([&](Scene& s) { ch = &s.create("c").add_component<Chain>(); });
    ch->invoke("first", 3.0);
    g.world.run_for(12.9, 0.7);  // "first" is noticed at 3.5 s, half a second late
    EXPECT_EQ(ch->calls.size(), 1u);
    g.world.step(0.15);  // 13.05 s: due at 13.0, not at 13.5
    EXPECT_EQ(ch->calls.size(), 2u);
}

TEST_F(InvokeTest, ADerivedTableReachesItsBasesRowsAndItsOwnAndItsOverridesWin) {
    struct Extended : Caller {
        void own() { calls.emplace_back("own"); }
        void home_here() { calls.emplace_back("Extended's Delay_Home"); }
        const engine::InvokeTable& invocables() const override {
            // The base is named explicitly because a plain invocables() call would be virtual and
            // enter this same function again while its table is still being built.
            static const auto t = engine::InvokeTable::of<Extended>(
                Caller::invocables(),
                {{"own", &Extended::own}, {"Delay_Home", &Extended::home_here}});
            return t;
        }
    };
    engine::Ref<Extended> e;
    f.world.scenes().active()->create("extended");
    e = &f.world.scenes().active()->find("extended")->add_component<Extended>();
    engine::LogCapture log;
    // A base row, a base row built at run time, an own row and an overridden one.
    for (const char* name : {"delay1", "load2", "own", "Delay_Home"}) e->invoke(name, 1.0);
    c->invoke("Delay_Home", 1.0);
    f.world.run_for(1.5);
    EXPECT_EQ(e->calls,
              (std::vector<std::string>{"delay1", "load2", "own", "Extended's Delay_Home"}));
    EXPECT_EQ(c->calls, (std::vector<std::string>{"Delay_Home"}))
        << "the base's table is as it was";
    EXPECT_TRUE(log.entries().empty());
}
