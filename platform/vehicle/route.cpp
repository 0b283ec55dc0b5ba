/*
 * Measures a polyline by horizontal arc length. The constructor stores a running total for each
 * point in along_, and project and point_at use it to go from a position to a length and back.
 */
#include "vehicle/route.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vehicle {

using engine::Vec3;

namespace {
Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}
}  // namespace

Route::Route(std::vector<Vec3> points) : points_(std::move(points)) {
    along_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Totals never decrease, which the binary search in point_at relies on; repeated points
        // just share a value.
        if (i > 0) total += flat(points_[i] - points_[i - 1]).length();
        along_.push_back(total);
    }
}

Route::Projection Route::project(const Vec3& p, std::size_t first, std::size_t count) const {
    Projection best;
    // Negative means no segment measured yet; an empty range ends up with the distance to the
    // first point.
    best.off = -1;
    const std::size_t end = std::min(segment_count(), first + count);
    for (std::size_t i = std::min(first, end); i < end; ++i) {
        const Vec3 a = flat(points_[i]);
        const Vec3 ab = flat(points_[i + 1]) - a;
        const float len2 = ab.dot(ab);
        const float t = len2 > 0 ? std::clamp((flat(p) - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float off = (flat(p) - (a + ab * t)).length();
        if (best.off < 0 || off < best.off) {
            best = {i, along_[i] + t * std::sqrt(len2), off};
        }
    }
    if (best.off < 0) best.off = points_.empty() ? 0 : flat(p - points_.front()).length();
    return best;
}

Vec3 Route::point_at(float along) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.front();
    // The segment that holds `along`; the end segments extend past the ends.
    const auto it = std::upper_bound(along_.begin(), along_.end(), along);
    // With totals 0, 10, 30, a length of 10 picks segment 1 at t = 0, and 35 is held to segment 1
    // with t = 1.25.
    std::size_t i = it == along_.begin() ? 0 : static_cast<std::size_t>(it - along_.begin()) - 1;
    i = std::min(i, segment_count() - 1);
    const float len = along_[i + 1] - along_[i];
    const float t = len > 0 ? (along - along_[i]) / len : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

float Route::turn_at(std::size_t i) const {
    if (i == 0 || i + 1 >= points_.size()) return 0;
    const Vec3 in = flat(points_[i] - points_[i - 1]).normalized();
    const Vec3 out = flat(points_[i + 1] - points_[i]).normalized();
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return std::acos(std::clamp(in.dot(out), -1.0f, 1.0f));
}

}  // namespace vehicle
