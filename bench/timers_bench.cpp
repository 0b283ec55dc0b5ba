// Waits and scheduled calls, each from its scheduling to its end, per event, at
// 100 to 100,000 pending at once; against a bare coroutine resumed and freed in
// the same order.
//
// A wait here is the whole of what a sequence's `co_await wait(d)` costs the
// engine: start_sequence() of a sequence that waits once (its scheduling), the
// step that fires it, and its coroutine's end (the frame freed). Making the
// coroutine frame is left out on both sides, as a game pays it whatever runs the
// coroutine. Goals: under 150 ns per wait in deadline order, and under 300 ns a
// wait with 100,000 shuffled deadlines pending.

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ratio.h"

namespace {

constexpr int kSizes[] = {100, 1000, 10000, 100000};

// Deadlines spread over half a second, in deadline order or shuffled as many
// components scheduling different delays would leave them.
std::vector<double> delays(int n, bool shuffled) {
    std::vector<double> d(static_cast<std::size_t>(n));
    const double step = 0.5 / n;
    if (!shuffled) {
        for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = 0.5 + i * step;
        return d;
    }
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < n; ++i) {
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

void BM_Waits(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Setup s;
        std::vector<engine::Sequence> waits;
        waits.reserve(static_cast<std::size_t>(n));
        for (double d : delays(n, state.range(1) != 0)) waits.push_back(s.waiter->once(d));
        state.ResumeTiming();
        for (engine::Sequence& w : waits) s.waiter->start_sequence(std::move(w));
        s.world->step(1.0);
        state.PauseTiming();
        if (s.waiter->fired != n) state.SkipWithError("not every wait fired");
        s.world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Invokes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Setup s;
        const std::vector<double> d = delays(n, state.range(1) != 0);
        state.ResumeTiming();
        for (double delay : d) s.waiter->invoke("ping", delay);
        s.world->step(1.0);
        state.PauseTiming();
        if (s.waiter->fired != n) state.SkipWithError("not every call fired");
        s.world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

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

// The least a wait can be: resumed once, in deadline order, and freed.
void BM_BareResumes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto delay = delays(n, state.range(1) != 0);
        std::vector<Bare> coros;
        coros.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            coros.push_back(bare(fired));
            coros.back().h.resume();  // to the suspension point
        }
        std::vector<std::size_t> order(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return delay[a] < delay[b]; });
        state.ResumeTiming();
        for (std::size_t i : order) {
            coros[i].h.resume();
            coros[i].h.destroy();
        }
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int order : {0, 1}) {
        for (const int n : kSizes) b->Args({n, order});
    }
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Waits)->Apply(sizes);
BENCHMARK(BM_Invokes)->Apply(sizes);
BENCHMARK(BM_BareResumes)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    bench::compares(
        "timers_bench",
        "waits and scheduled calls, scheduled to freed, at 100 to 100,000 pending "
        "in deadline order (/0) and shuffled (/1), against bare coroutines resumed in deadline "
        "order");
    // Arguments: the number of events, then 0 for deadline order or 1 shuffled.
    std::vector<bench::Ratio> ratios;
    std::vector<bench::Limit> limits;
    for (const int order : {0, 1}) {
        for (const int n : kSizes) {
            const std::string args = "/" + std::to_string(n) + "/" + std::to_string(order);
            for (const char* name : {"BM_Waits", "BM_Invokes"}) {
                ratios.push_back({name + args, "BM_BareResumes" + args, 0});
            }
            if (order == 0) limits.push_back({"BM_Waits" + args, 150.0 * n});
            if (order == 1 && n == 100000) limits.push_back({"BM_Waits" + args, 300.0 * n});
        }
    }
    return bench::run(argc, argv, ratios, limits);
}
