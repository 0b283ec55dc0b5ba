#pragma once
// A route: a polyline of points on the ground with arc lengths, for following it.
// Distances and projections are horizontal (x and z); heights are ignored.

#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace vehicle {

class Route {
public:
    struct Projection {
        std::size_t segment = 0;  // from point `segment` to point `segment + 1`
        float along = 0;          // arc length from the start to the projected point
        float off = 0;            // horizontal distance from the route
    };

    Route() = default;
    explicit Route(std::vector<engine::Vec3> points);

    const std::vector<engine::Vec3>& points() const { return points_; }
    std::size_t segment_count() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
    float length() const { return along_.empty() ? 0 : along_.back(); }
    // Arc length from the start to point i.
    float along_at(std::size_t i) const { return along_[i]; }

    // The closest point of segments first .. first + count - 1 to `p`.
    Projection project(const engine::Vec3& p, std::size_t first, std::size_t count) const;
    Projection project(const engine::Vec3& p) const { return project(p, 0, segment_count()); }
    // The point at arc length `along`; beyond either end, on the end segment's line.
    engine::Vec3 point_at(float along) const;
    // How much the route turns at inner point i, in radians (0 for a straight).
    float turn_at(std::size_t i) const;

private:
    std::vector<engine::Vec3> points_;
    std::vector<float> along_;
};

}  // namespace vehicle
