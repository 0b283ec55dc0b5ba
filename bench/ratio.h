#pragma once
// Runs the registered benchmarks, then prints each declared comparison as a ratio
// of two results measured in this same run, with its goal, and each goal that a
// benchmark checked on its own figures (see goal() below):
//
//     int main(int argc, char** argv) {
//         return bench::run(argc, argv, {{"BM_Frame/10000", "BM_PlainLoop/10000", 1.5}});
//     }

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
    std::string subject;
    std::string baseline;
    double goal;  // subject / baseline at most this; <= 0 means report only
};

// An absolute goal: the subject's time per iteration at most `max_ns` nanoseconds.
struct Limit {
    std::string subject;
    double max_ns;
};

// A goal on a figure a benchmark measured itself (a rate, or two times taken in
// the same frames), checked and printed by run() after the benchmarks:
//
//     bench::goal("game s per wall s", rate, bench::AtLeast, 2000);
enum Direction { AtLeast, AtMost };

struct Goal {
    std::string what;
    double value;
    Direction direction;
    double target;
    bool met() const { return direction == AtLeast ? value >= target : value <= target; }
};

// The line a bench opens with: what it measures, against what.
inline void compares(const char* bench, const char* what) {
    std::printf("%s: %s\n", bench, what);
    std::fflush(stdout);
}

inline std::vector<Goal>& goals() {
    static std::vector<Goal> g;
    return g;
}

inline void goal(std::string what, double value, Direction direction, double target) {
    goals().push_back({std::move(what), value, direction, target});
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                ns_[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond   ? 1e3
                                               : r.time_unit == benchmark::kMillisecond ? 1e6
                                               : r.time_unit == benchmark::kSecond      ? 1e9
                                                                                        : 1.0);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& ns() const { return ns_; }

private:
    std::map<std::string, double> ns_;
};

inline int run(int argc, char** argv, const std::vector<Ratio>& ratios,
               const std::vector<Limit>& limits = {}) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ns = reporter.ns();
    bool all_met = true;
    for (const auto& r : ratios) {
        const auto s = ns.find(r.subject);
        const auto b = ns.find(r.baseline);
        if (s == ns.end() || b == ns.end() || b->second <= 0) continue;
        const double ratio = s->second / b->second;
        const bool met = r.goal <= 0 || ratio <= r.goal;
        all_met = all_met && met;
        if (r.goal <= 0) {
            std::printf("ratio %s / %s = %.3f (reported, no goal)\n", r.subject.c_str(),
                        r.baseline.c_str(), ratio);
        } else {
            std::printf("ratio %s / %s = %.3f (goal <= %.2f: %s)\n", r.subject.c_str(),
                        r.baseline.c_str(), ratio, r.goal, met ? "met" : "MISSED");
        }
    }
    for (const auto& l : limits) {
        const auto s = ns.find(l.subject);
        if (s == ns.end()) continue;
        const bool met = s->second <= l.max_ns;
        all_met = all_met && met;
        std::printf("time %s = %.1f ns (goal <= %.0f ns: %s)\n", l.subject.c_str(), s->second,
                    l.max_ns, met ? "met" : "MISSED");
    }
    for (const Goal& g : goals()) {
        all_met = all_met && g.met();
        std::printf("%s = %.3f (goal %s %.3f: %s)\n", g.what.c_str(), g.value,
                    g.direction == AtLeast ? ">=" : "<=", g.target, g.met() ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return all_met ? 0 : 2;
}

}  // namespace bench
