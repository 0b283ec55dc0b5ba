// One frame over many objects, against a plain loop of virtual calls over the same
// number of objects; and a frame over objects that have no every-frame callback,
// which must cost nothing per object. Each at 100 to 100,000 objects, so that a
// cost that grows faster than the objects shows.

#include <memory>
#include <string>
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
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FrameNoUpdaters(benchmark::State& state) {
    auto world = make_world(static_cast<int>(state.range(0)), false);
    for (auto _ : state) world->step(1.0 / 60);
}
BENCHMARK(BM_FrameNoUpdaters)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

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
BENCHMARK(BM_PlainLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    bench::compares("frame_bench",
                    "one frame over 100 to 100,000 components against a plain loop of virtual "
                    "calls over as many, and a frame over components with no every-frame "
                    "callback");
    std::vector<bench::Ratio> ratios;
    std::vector<bench::Limit> limits;
    for (const char* n : {"/100", "/1000", "/10000", "/100000"}) {
        ratios.push_back({std::string("BM_Frame") + n, std::string("BM_PlainLoop") + n, 1.5});
        limits.push_back({std::string("BM_FrameNoUpdaters") + n, 10000.0});
    }
    return bench::run(argc, argv, ratios, limits);
}
