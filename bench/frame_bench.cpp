// One frame over many objects, against a plain loop of virtual calls over the same
// number of objects; and a frame over objects that have no every-frame callback,
// which must cost nothing per object.

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "ratio.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    void on_update() override { ++ticks; }
    long ticks = 0;
};

std::unique_ptr<engine::World> make_world(int objects, bool with_updates) {
    auto world = std::make_unique<engine::World>();
    world->scenes().set_build_list(engine::BuildList({"Bench"}));
    world->scenes().register_simple_builder("Bench", [=](engine::Scene& s) {
        for (int i = 0; i < objects; ++i) {
            engine::Object& o = s.create("o");
            if (with_updates) {
                o.add_component<Ticker>();
            } else {
                o.add_component<engine::Behaviour>();
            }
        }
    });
    world->scenes().load("Bench");
    world->step(0);
    world->step(1.0 / 60);  // starts, and plain behaviours leave the frame lists
    return world;
}

void BM_Frame(benchmark::State& state) {
    auto world = make_world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world->step(1.0 / 60);
}
BENCHMARK(BM_Frame)->Arg(10000);

void BM_FrameNoUpdaters(benchmark::State& state) {
    auto world = make_world(static_cast<int>(state.range(0)), false);
    for (auto _ : state) world->step(1.0 / 60);
}
BENCHMARK(BM_FrameNoUpdaters)->Arg(10000);

// The same components, called by a plain loop of virtual calls: what the frame
// loop adds on top is the bookkeeping (starts, timers, phases, off-list checks).
void BM_PlainLoop(benchmark::State& state) {
    auto world = make_world(static_cast<int>(state.range(0)), true);
    std::vector<engine::Component*> objects;
    for (const auto& root : world->scenes().active()->roots()) {
        objects.push_back(root->components().front().get());
    }
    for (auto _ : state) {
        for (engine::Component* c : objects) c->on_update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, {{"BM_Frame/10000", "BM_PlainLoop/10000", 1.5}},
                      {{"BM_FrameNoUpdaters/10000", 10000.0}});
}
