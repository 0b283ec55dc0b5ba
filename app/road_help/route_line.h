#pragma once
// A line on the ground (a level's road centre line or its route) as the road help
// reads it: the nearest point to a position, how far along the line that point
// lies, and the point a given distance along. Heights are ignored: the levels'
// lines are flat, and a bus on a ramp is still on its road.

#include <vector>

#include "engine/math.h"

namespace road_help {

struct LinePoint {
    engine::Vec3 point;  // on the line, y = 0
    float along = 0;     // metres from the line's first point
    float distance = 0;  // metres from the position asked about, on the ground
};

class RouteLine {
public:
    RouteLine() = default;
    explicit RouteLine(const std::vector<engine::Vec3>& points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return along_.empty() ? 0 : along_.back(); }
    const std::vector<engine::Vec3>& points() const { return points_; }

    // The nearest point of the line. Where two stretches of the line come equally
    // near (a route that doubles back), the one nearer to `along_hint` wins, so a
    // bus does not jump ahead to the stretch it will drive later.
    LinePoint nearest(engine::Vec3 position, float along_hint = 0) const;
    // The point `along` metres from the start, clamped to the line's ends.
    engine::Vec3 at(float along) const;

private:
    std::vector<engine::Vec3> points_;
    std::vector<float> along_;  // cumulative length at each point
};

}  // namespace road_help
