#pragma once
// Frame times of a window run, game logic and drawing apart, for the debug
// overlay and the benchmark: the last kCapacity frames.

#include <cstddef>
#include <vector>

namespace desktop {

struct FrameTimes {
    double logic_ms = 0;  // the caller's before-frame hook and World::step
    double draw_ms = 0;   // scene, UI and ads drawn, and the buffers swapped
    // What the frame asked of the GPU, scene and UI together: these do not move
    // with the machine's speed, so two builds compare exactly.
    int draw_calls = 0;
    std::size_t triangles = 0;
};

struct FrameSummary {
    std::size_t frames = 0;
    double logic_median = 0, logic_p99 = 0;
    double draw_median = 0, draw_p99 = 0;
    double total_median = 0, total_p99 = 0;
};

class FrameStats {
public:
    static constexpr std::size_t kCapacity = 4096;

    void add(const FrameTimes& t);
    void clear();
    const FrameTimes& last() const { return last_; }
    FrameSummary summary() const;

private:
    std::vector<FrameTimes> ring_;
    std::size_t next_ = 0;
    FrameTimes last_;
};

// Nearest-rank percentile (q in 0..1) of the values; 0 for none.
double percentile(std::vector<double> values, double q);

}  // namespace desktop
