#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "physics_fixture.h"

using engine::BoxCollider;
using engine::Collider;
using engine::Object;
using engine::Ref;
using engine::RigidBody;
using engine::Scene;
using engine::Vec3;
using physics_test::count;
using physics_test::PhysicsFixture;
using physics_test::TriggerJournal;
using physics_test::TriggerLog;

namespace {

constexpr float kDt = static_cast<float>(engine::Time::kFixedStep);

// A trigger volume (4 m unless told) named "volume", logging what it hears.
template <class Parent>
Object& logged_volume(Parent& parent, TriggerJournal& j, engine::Vec3 size = {4, 4, 4}) {
    engine::StaticBoxDef v;
    v.name = "volume";
    v.size = size;
    v.is_trigger = true;
    Object& volume = engine::make_static_box(parent, v);
    volume.add_component<TriggerLog>(j);
    return volume;
}

// A 4 m trigger volume at the origin and a 1 m "bus" box on a kinematic body
// that a test moves along z.
struct Crossing {
    Ref<Object> volume;
    Ref<Object> bus;
};

Crossing build_crossing(Scene& s, TriggerJournal& j, float bus_z) {
    Object& volume = logged_volume(s, j);
    Object& bus = physics_test::make_body(s, "bus", {0, 0, bus_z}, physics_test::kinematic());
    bus.add_component<TriggerLog>(j);
    return {&volume, &bus};
}

}  // namespace

TEST(TriggerEvents, EnterOnceStayEveryStepExitOnceOnBothObjects) {
    TriggerJournal j;
    PhysicsFixture f;
    Crossing c;
    f.load([&](Scene& s) { c = build_crossing(s, j, -6.05f); });
    // 0.1 m per step from z = -6.05 to z = +5.95: the boxes overlap while |z| < 2.5.
    int overlapping_steps = 0;
    for (int i = 1; i <= 120; ++i) {
        const float z = -6.05f + 0.1f * static_cast<float>(i);
        c.bus->get_component<RigidBody>()->move_position({0, 0, z});
        f.steps(1);
        if (std::fabs(z) < 2.5f) ++overlapping_steps;
    }
    for (const std::string side : {"volume", "bus"}) {
        const std::string other = side == "volume" ? "bus" : "volume";
        SCOPED_TRACE(side);
        EXPECT_EQ(count(j, side + " enter " + other), 1);
        EXPECT_EQ(count(j, side + " exit " + other), 1);
        EXPECT_EQ(count(j, side + " stay " + other), overlapping_steps - 1);
    }
    // Enter, then a stay every step, then the exit; nothing after it.
    std::uint64_t last = 0;
    std::string last_kind;
    for (const auto& e : j) {
        if (e.text.rfind("bus ", 0) != 0) continue;
        if (!last_kind.empty()) {
            EXPECT_EQ(e.step, last + 1) << e.text;
        }
        last = e.step;
        last_kind = e.text;
    }
    EXPECT_EQ(last_kind, "bus exit volume");
}

TEST(TriggerEvents, PairsNeedATriggerAndARigidBody) {
    enum Kind { StaticSolid, StaticTrigger, KinematicSolid, DynamicSolid, KinematicTrigger };
    struct Case {
        Kind a;
        Kind b;
        bool events;
    };
    const auto make = [](Scene& s, const char* name, Kind kind, TriggerJournal& j) {
        Object& o = s.create(name);
        o.add_component<TriggerLog>(j);
        if (kind == KinematicSolid || kind == KinematicTrigger) {
            o.add_component<RigidBody>(physics_test::kinematic());
        }
        if (kind == DynamicSolid) o.add_component<RigidBody>(physics_test::floating());
        engine::BoxColliderDef box;
        box.is_trigger = kind == StaticTrigger || kind == KinematicTrigger;
        o.add_component<BoxCollider>(box);
    };
    for (const Case c :
         {Case{StaticTrigger, StaticSolid, false}, Case{StaticTrigger, StaticTrigger, false},
          Case{StaticSolid, DynamicSolid, false}, Case{StaticTrigger, KinematicSolid, true},
          Case{StaticTrigger, DynamicSolid, true}, Case{KinematicTrigger, StaticSolid, false},
          Case{KinematicTrigger, DynamicSolid, true}, Case{KinematicTrigger, KinematicSolid, true},
          Case{KinematicTrigger, StaticTrigger, true}}) {
        SCOPED_TRACE(testing::Message() << c.a << " with " << c.b);
        TriggerJournal j;
        PhysicsFixture f;
        f.load([&](Scene& s) {
            make(s, "a", c.a, j);
            make(s, "b", c.b, j);
        });
        f.steps(3);
        EXPECT_EQ(count(j, "a enter b"), c.events ? 1 : 0);
        EXPECT_EQ(count(j, "b enter a"), c.events ? 1 : 0);
    }
}

TEST(TriggerEvents, ACarsVolumeHearsWhatMovesButNeverTheRoadUnderIt) {
    // A traffic car with a sensor volume that reaches into the road drives over
    // three road tiles and past a parked (kinematic) bus and a crate (dynamic).
    TriggerJournal j;
    PhysicsFixture f;
    Ref<RigidBody> car;
    f.load([&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            engine::StaticBoxDef road;
            road.name = "road";
            road.position = {0, -0.5f, 20.0f * static_cast<float>(i)};
            road.size = {10, 1, 20};
            engine::make_static_box(s, road);
        }
        Object& c = physics_test::make_body(s, "car", {0, 0.75f, -8}, physics_test::kinematic());
        engine::BoxColliderDef sensor;
        sensor.is_trigger = true;
        sensor.size = {7, 2, 6};
        c.add_component<BoxCollider>(sensor);
        c.add_component<TriggerLog>(j);
        car = c.get_component<RigidBody>();
        physics_test::make_body(s, "bus", {2.5f, 1, 20}, physics_test::kinematic());
        physics_test::make_body(s, "crate", {-2.5f, 0.5f, 30}, physics_test::floating());
    });
    for (int i = 1; i <= 300; ++i) {
        car->move_position({0, 0.75f, -8 + 0.2f * static_cast<float>(i)});
        f.steps(1);
    }
    EXPECT_EQ(count(j, "car enter road"), 0);
    EXPECT_EQ(count(j, "car stay road"), 0);
    for (const std::string other : {"bus", "crate"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(count(j, "car enter " + other), 1);
        EXPECT_EQ(count(j, "car exit " + other), 1);
    }
}

TEST(TriggerEvents, TwoCollidersOfOneBodyNeverPair) {
    TriggerJournal j;
    PhysicsFixture f;
    f.load([&](Scene& s) {
        Object& bus = physics_test::make_body(s, "bus", {}, physics_test::floating());
        engine::BoxColliderDef sensor;
        sensor.is_trigger = true;
        sensor.size = {3, 3, 3};
        bus.add_component<BoxCollider>(sensor);
        bus.add_component<TriggerLog>(j);
    });
    f.steps(3);
    EXPECT_TRUE(j.empty());
}

TEST(TriggerEvents, ABodyAsleepInsideAVolumeKeepsStaying) {
    TriggerJournal j;
    PhysicsFixture f;
    Ref<RigidBody> crate;
    f.load([&](Scene& s) {
        physics_test::make_ground(s);
        logged_volume(s, j);
        crate = physics_test::make_body(s, "crate", {0, 0.5f, 0}).get_component<RigidBody>();
    });
    f.world.run_for(4.0, kDt);
    ASSERT_TRUE(crate->is_sleeping());
    j.clear();
    f.steps(10);
    EXPECT_EQ(count(j, "volume stay crate"), 10);
    EXPECT_EQ(count(j, "volume exit crate"), 0);
}

TEST(TriggerEndings, TakingAColliderOutEndsItsContactsAtOnce) {
    // Ending a contact from outside sends the exit at once: always to the other
    // side, to the collider's own side only when the collider alone was switched off.
    enum How { SwitchOff, Deactivate, Destroy };
    struct Case {
        How how;
        bool on_volume;  // end it from the volume's side, else from the bus's
    };
    for (const Case c : {Case{SwitchOff, true}, Case{SwitchOff, false}, Case{Deactivate, true},
                         Case{Deactivate, false}, Case{Destroy, true}, Case{Destroy, false}}) {
        SCOPED_TRACE(testing::Message() << "how " << c.how << " volume side " << c.on_volume);
        TriggerJournal j;
        PhysicsFixture f;
        Crossing x;
        f.load([&](Scene& s) { x = build_crossing(s, j, 0); });
        f.steps(2);
        ASSERT_EQ(f.physics().trigger_contact_count(), 1u);
        j.clear();
        Object& target = c.on_volume ? *x.volume : *x.bus;
        const std::string own = target.name();
        const std::string other = c.on_volume ? "bus" : "volume";
        switch (c.how) {
            case SwitchOff:
                target.get_component<BoxCollider>()->set_enabled(false);
                break;
            case Deactivate:
                target.set_active(false);
                break;
            case Destroy:
                target.destroy();
                f.world.step(0);  // the end of the frame, where destroys happen
                break;
        }
        EXPECT_EQ(f.physics().trigger_contact_count(), 0u);
        EXPECT_EQ(count(j, other + " exit " + own), 1);
        EXPECT_EQ(count(j, own + " exit " + other), c.how == SwitchOff ? 1 : 0);
        j.clear();
        f.steps(3);
        EXPECT_TRUE(j.empty()) << j.front().text;
        if (c.how == Destroy) continue;
        if (c.how == SwitchOff) target.get_component<BoxCollider>()->set_enabled(true);
        if (c.how == Deactivate) target.set_active(true);
        f.steps(1);
        EXPECT_EQ(count(j, other + " enter " + own), 1);
    }
}

namespace {

// Runs `action` on the first enter it receives.
class OnEnter : public engine::Component {
public:
    std::function<void(Collider&)> action;
    void on_trigger_enter(Collider& other) override {
        if (auto a = std::exchange(action, nullptr)) a(other);
    }
};

}  // namespace

TEST(TriggerDispatch, HandlersMayDestroyDeactivateAndSwitchOffDuringEvents) {
    TriggerJournal j;
    PhysicsFixture f;
    Ref<Object> volume;
    std::vector<Ref<Object>> buses;
    f.load([&](Scene& s) {
        volume = &logged_volume(s, j, {10, 4, 4});
        for (const char* name : {"bus0", "bus1", "bus2", "bus3"}) {
            Object& b = physics_test::make_body(s, name, {}, physics_test::kinematic());
            b.add_component<TriggerLog>(j);
            buses.emplace_back(&b);
        }
        // bus0 destroys bus1, bus1 deactivates bus2 (before their own enters),
        // bus3 switches off the volume: all in the same step.
        auto& a0 = buses[0]->add_component<OnEnter>();
        a0.action = [&](Collider&) { buses[1]->destroy(); };
        auto& a1 = buses[1]->add_component<OnEnter>();
        a1.action = [&](Collider&) { buses[2]->set_active(false); };
        auto& a3 = buses[3]->add_component<OnEnter>();
        a3.action = [&](Collider& other) { other.set_enabled(false); };
    });
    f.steps(1);
    f.steps(2);
    EXPECT_FALSE(buses[1]);
    EXPECT_EQ(f.physics().trigger_contact_count(), 0u);
    // Every side that heard an enter heard exactly one exit, and nothing after it.
    for (const char* name : {"bus0", "bus1", "bus2", "bus3"}) {
        SCOPED_TRACE(name);
        const std::string n = name;
        const int enters = count(j, n + " enter volume");
        EXPECT_EQ(count(j, n + " exit volume"), enters);
        EXPECT_EQ(count(j, "volume exit " + n), count(j, "volume enter " + n));
    }
    EXPECT_EQ(count(j, "bus3 enter volume"), 1);
    EXPECT_EQ(count(j, "bus2 enter volume"), 0);  // deactivated before its turn
    // The volume was live when the step's events were collected: it hears the
    // enter of the contact that bus1 ended, then its exit.
    EXPECT_EQ(count(j, "volume enter bus2"), 1);
}

namespace {

// Writes "<label> <event> <other object>" into the journal; the first enter it
// hears runs `action` after it was written down.
class Recorder : public engine::Component {
public:
    Recorder(TriggerJournal& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    std::function<void()> action;
    void on_trigger_enter(Collider& other) override {
        note("enter", other);
        if (auto a = std::exchange(action, nullptr)) a();
    }
    void on_trigger_stay(Collider& other) override { note("stay", other); }
    void on_trigger_exit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        journal_.push_back({label_ + " " + what + " " + other.object().name(), 0});
    }
    TriggerJournal& journal_;
    std::string label_;
};

}  // namespace

TEST(TriggerDispatch, AContactEndedInAnEnterStillReachesTheObjectsOtherComponents) {
    // The bus's first component ends the contact in its enter (as the game's bus
    // hides a passenger stop); its second, and the volume's, must still hear that
    // enter if they are live, and any exit comes after it.
    enum How { HideVolume, SwitchOffVolumeCollider, SwitchOffOwnCollider, DeactivateOwnObject };
    struct Case {
        How how;
        bool volume_first;  // the volume joined the world first, so hears first
        std::vector<std::string> journal;
    };
    const std::string v_enter = "volume enter bus", v_exit = "volume exit bus";
    const std::string a_enter = "first enter volume", a_exit = "first exit volume";
    const std::string b_enter = "second enter volume", b_exit = "second exit volume";
    const Case cases[] = {
        {HideVolume, true, {v_enter, a_enter, b_enter, a_exit, b_exit}},
        {HideVolume, false, {a_enter, b_enter, a_exit, b_exit}},
        {SwitchOffVolumeCollider, true, {v_enter, a_enter, b_enter, v_exit, a_exit, b_exit}},
        {SwitchOffVolumeCollider, false, {a_enter, b_enter, v_enter, a_exit, b_exit, v_exit}},
        {SwitchOffOwnCollider, true, {v_enter, a_enter, b_enter, v_exit, a_exit, b_exit}},
        {SwitchOffOwnCollider, false, {a_enter, b_enter, v_enter, a_exit, b_exit, v_exit}},
        // The second component is off before its turn, so it hears neither.
        {DeactivateOwnObject, true, {v_enter, a_enter, v_exit}},
        {DeactivateOwnObject, false, {a_enter, v_enter, v_exit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "how " << c.how << " volume first " << c.volume_first);
        TriggerJournal j;
        PhysicsFixture f;
        Ref<Object> volume;
        Ref<Object> bus;
        f.load([&](Scene& s) {
            const auto make_volume = [&] { volume = &logged_volume(s, j); };
            if (c.volume_first) make_volume();
            bus = &physics_test::make_body(s, "bus", {}, physics_test::kinematic());
            Recorder& first = bus->add_component<Recorder>(j, "first");
            bus->add_component<Recorder>(j, "second");
            if (!c.volume_first) make_volume();
            first.action = [&, how = c.how] {
                switch (how) {
                    case HideVolume:
                        volume->set_active(false);
                        break;
                    case SwitchOffVolumeCollider:
                        volume->get_component<BoxCollider>()->set_enabled(false);
                        break;
                    case SwitchOffOwnCollider:
                        bus->get_component<BoxCollider>()->set_enabled(false);
                        break;
                    case DeactivateOwnObject:
                        bus->set_active(false);
                        break;
                }
            };
        });
        f.steps(1);
        std::vector<std::string> heard;
        for (const auto& e : j) heard.push_back(e.text);
        EXPECT_EQ(heard, c.journal);
        // Later steps see the contact gone.
        EXPECT_EQ(f.physics().trigger_contact_count(), 0u);
        j.clear();
        f.steps(3);
        EXPECT_TRUE(j.empty()) << j.front().text;
    }
}

TEST(TriggerEvents, AStaticVolumeTheGameMovesIsPushedHoweverItWasMoved) {
    // volume <- gate <- yard: a script may move the volume itself or anything above
    // it, after the city has stood untouched for many steps or twice in one frame.
    using Move = std::function<void(Object & volume, float z)>;
    const auto parent = [](Object& o) -> Object& { return *o.parent(); };
    const std::vector<std::pair<std::string, Move>> moves = {
        {"itself",
         [](Object& v, float z) {
             v.transform().set_position({0, 0, z});
         }},
        {"its parent",
         [&](Object& v, float z) {
             parent(v).transform().set_position({0, 0, z});
         }},
        {"its grandparent",
         [&](Object& v, float z) {
             parent(parent(v)).transform().set_position({0, 0, z});
         }},
        {"its parent, twice in a frame",
         [&](Object& v, float z) {
             parent(v).transform().set_position({0, 0, 60});
             parent(v).transform().set_position({0, 0, z});
         }},
        {"its grandparent, then its parent",
         [&](Object& v, float z) {
             parent(parent(v)).transform().set_position({0, 0, 30});
             (void)v.transform().version();  // read in between, as a script may
             parent(v).transform().set_local_position({0, 0, z - 30});
         }},
    };
    for (const auto& [what, to] : moves) {
        SCOPED_TRACE(what);
        const Move& move = to;
        TriggerJournal j;
        PhysicsFixture f;
        Ref<Object> volume, bus;
        f.load([&](Scene& s) {
            Object& yard = s.create("yard");
            Object& gate = yard.add_child("gate");
            volume = &logged_volume(gate, j);
            move(*volume, 20);
            bus = &physics_test::make_body(s, "bus", {0, 0, 0}, physics_test::kinematic());
        });
        auto& body = *bus->get_component<RigidBody>();
        const auto step_nudged = [&](int n) {
            for (int i = 0; i < n; ++i) {
                body.move_position({0, 0, (f.physics().step_count() % 2) * 0.001f});
                f.steps(1);
            }
        };
        step_nudged(10);
        ASSERT_EQ(count(j, "volume enter bus"), 0);
        move(*volume, 0);
        step_nudged(1);
        EXPECT_EQ(count(j, "volume enter bus"), 1);
        step_nudged(10);
        move(*volume, 20);
        step_nudged(1);
        EXPECT_EQ(count(j, "volume exit bus"), 1);
    }
}
