/*
 * Checks the percentile rule and the summary of recent frames. Nearest rank returns a value from
 * the list and doesn't average: 1 to 4 at 0.5 gives 2, not 2.5.
 */
#include "desktop/frame_stats.h"

#include <gtest/gtest.h>

TEST(FrameStats, MedianAndNinetyNinthPercentileByNearestRank) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(101 - i);
    const std::tuple<std::vector<double>, double, double> cases[] = {
        {{}, 0.5, 0},           {{7}, 0.99, 7},      {{3, 1, 2}, 0.5, 2},
        {{4, 1, 3, 2}, 0.5, 2}, {hundred, 0.99, 99}, {hundred, 0.5, 50}};
    for (const auto& [values, q, want] : cases)
        EXPECT_DOUBLE_EQ(desktop::percentile(values, q), want);

    desktop::FrameStats stats;
    for (int i = 0; i < 5000; ++i) stats.add({1, i < 4000 ? 5.0 : 100.0});
    const desktop::FrameSummary s = stats.summary();
    EXPECT_EQ(s.frames, desktop::FrameStats::kCapacity);  // the latest frames only
    EXPECT_DOUBLE_EQ(s.draw_p99, 100);
    // A frame's total is the sum of both parts, here 1 + 5.
    EXPECT_DOUBLE_EQ(s.total_median, 6);
}
