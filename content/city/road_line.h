#pragma once
// A level's road as a line on the ground (x, z; y ignored): lengths along it, the
// nearest point to a spot, a point and heading at a distance, the side of a spot.
// The city (city.h) and the road's mesh (road_mesh.h) are generated from it.

#include <vector>

#include "engine/math.h"

namespace content {

class RoadLine {
public:
    // Points closer than 1 cm to the previous one are dropped.
    explicit RoadLine(const std::vector<engine::Vec3>& points);

    float length() const { return along_.empty() ? 0 : along_.back(); }
    const std::vector<engine::Vec3>& points() const { return points_; }
    // Distance along the line of each point.
    const std::vector<float>& distances() const { return along_; }

    struct Spot {
        engine::Vec3 point;    // on the line, y = 0
        engine::Vec3 heading;  // unit, along the line
        float along = 0;       // distance from the start
        float offset = 0;      // signed distance of the asked spot: > 0 right of the heading
    };
    // The nearest point of the line to `p`.
    Spot nearest(const engine::Vec3& p) const;
    // The point at `along` (clamped to the line).
    Spot at(float along) const;
    // The heading as a yaw in degrees (0 facing +z).
    static float yaw_of(const engine::Vec3& heading);
    // Unit vector to the right of a heading on the ground.
    static engine::Vec3 right_of(const engine::Vec3& heading) { return {heading.z, 0, -heading.x}; }

private:
    std::vector<engine::Vec3> points_;
    std::vector<float> along_;
};

}  // namespace content
