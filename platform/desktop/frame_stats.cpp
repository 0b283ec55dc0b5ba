/*
 * Keeps the newest frame times in a ring and, when asked, sorts copies of them to give medians and
 * 99th percentiles.
 */
#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void FrameStats::add(const FrameTimes& t) {
    last_ = t;
    if (ring_.size() < kCapacity) {
        ring_.push_back(t);
    } else {
        ring_[next_] = t;
    }
    // While the ring fills, next_ keeps pace with its size; at kCapacity it wraps to 0, the oldest
    // entry, which the next add overwrites.
    next_ = (next_ + 1) % kCapacity;
}

void FrameStats::clear() {
    ring_.clear();
    next_ = 0;
}

FrameSummary FrameStats::summary() const {
    std::vector<double> logic, draw, total;
    for (const FrameTimes& t : ring_) {
        logic.push_back(t.logic_ms);
        draw.push_back(t.draw_ms);
        total.push_back(t.logic_ms + t.draw_ms);
    }
    return {ring_.size(),           percentile(logic, 0.5), percentile(logic, 0.99),
            percentile(draw, 0.5),  percentile(draw, 0.99), percentile(total, 0.5),
            percentile(total, 0.99)};
}

double percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Four values at q 0.5 give rank 2, so index 1; q 0 gives rank 0, raised to 1.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace desktop
