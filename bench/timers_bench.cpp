// 100,000 pending waits and scheduled calls firing, per fired event, against the
// cost of a bare coroutine resume.

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "ratio.h"

namespace {

constexpr int kEvents = 100000;

// Deadlines spread over half a second in shuffled order, as many components
// scheduling different delays would leave them; not the easy sorted case.
std::vector<double> delays(bool shuffled) {
    std::vector<double> d(kEvents);
    if (!shuffled) {
        for (int i = 0; i < kEvents; ++i) d[static_cast<std::size_t>(i)] = 0.5 + i * 5e-6;
        return d;
    }
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < kEvents; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        d[static_cast<std::size_t>(i)] = 0.5 + static_cast<double>(x % 1000000) * 5e-7;
    }
    return d;
}

class Waiter : public engine::Behaviour {
public:
    long fired = 0;
    engine::Sequence once(double delay) {
        co_await engine::wait(delay);
        ++fired;
    }
    void ping() { ++fired; }
    const engine::InvokeTable& invocables() const override {
        static const auto t = engine::InvokeTable::of<Waiter>({{"ping", &Waiter::ping}});
        return t;
    }
};

struct Setup {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Ref<Waiter> waiter;
    Setup() {
        world->scenes().set_build_list(engine::BuildList({"Bench"}));
        world->scenes().register_simple_builder(
            "Bench", [this](engine::Scene& s) { waiter = &s.create("w").add_component<Waiter>(); });
        world->scenes().load("Bench");
        world->step(0);
    }
};

void BM_WaitsFiring(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Setup s;
        for (double d : delays(state.range(0) != 0)) s.waiter->start_sequence(s.waiter->once(d));
        state.ResumeTiming();
        s.world->step(1.0);
        state.PauseTiming();
        if (s.waiter->fired != kEvents) state.SkipWithError("not every wait fired");
        s.world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
// Arg 0: scheduled in deadline order (one delay, many frames); 1: shuffled.
BENCHMARK(BM_WaitsFiring)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InvokesFiring(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Setup s;
        for (double d : delays(state.range(0) != 0)) s.waiter->invoke("ping", d);
        state.ResumeTiming();
        s.world->step(1.0);
        state.PauseTiming();
        if (s.waiter->fired != kEvents) state.SkipWithError("not every call fired");
        s.world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_InvokesFiring)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Bare bare(long& fired) {
    co_await std::suspend_always{};
    ++fired;
}

void BM_BareResumes(benchmark::State& state) {
    long fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Created in scheduling order, resumed in deadline order: the same walk
        // through memory that the timer queue makes.
        const auto delay = delays(state.range(0) != 0);
        std::vector<Bare> coros;
        coros.reserve(kEvents);
        for (int i = 0; i < kEvents; ++i) {
            coros.push_back(bare(fired));
            coros.back().h.resume();  // to the suspension point
        }
        std::vector<std::size_t> order(kEvents);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return delay[a] < delay[b]; });
        state.ResumeTiming();
        for (std::size_t i : order) coros[i].h.resume();
        state.PauseTiming();
        for (auto& c : coros) c.h.destroy();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_BareResumes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Per fired event: the whole batch time divided by the batch size.
    std::vector<bench::Ratio> ratios;
    std::vector<bench::Limit> limits;
    for (const char* arg : {"/0", "/1"}) {
        const std::string bare = std::string("BM_BareResumes") + arg;
        for (const char* name : {"BM_WaitsFiring", "BM_InvokesFiring"}) {
            ratios.push_back({std::string(name) + arg, bare, 0});
            limits.push_back({std::string(name) + arg, 100.0 * kEvents});
        }
    }
    return bench::run(argc, argv, ratios, limits);
}
