/*
 * Turns a list of road points into a flat polyline with a running distance stored beside each
 * point, and answers its queries from those two parallel arrays. The constructor fills both
 * together and the queries only read them, so the `along` that nearest() reports can be handed
 * straight to at().
 */
#include "content/city/road_line.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;

namespace {
Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}
}  // namespace

RoadLine::RoadLine(const std::vector<Vec3>& points) {
    for (const Vec3& p : points) {
        const Vec3 q = flat(p);
        // The comparison is with the last point kept, not the last one given, which keeps len2 in
        // nearest() above zero.
        if (!points_.empty() && distance(points_.back(), q) < 0.01f) continue;
        along_.push_back(points_.empty() ? 0 : along_.back() + distance(points_.back(), q));
        points_.push_back(q);
    }
}

RoadLine::Spot RoadLine::nearest(const Vec3& p) const {
    Spot best;
    if (points_.empty()) return best;
    const Vec3 q = flat(p);
    if (points_.size() == 1) {
        best.point = points_[0];
        best.heading = {0, 0, 1};
        return best;
    }
    float best_d = 1e30f;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3 a = points_[i], d = points_[i + 1] - a;
        const float len2 = d.dot(d);
        // For a segment from (0,0,0) to (0,0,10) and a spot at (3,0,4), t is 40 / 100 = 0.4,
        // giving along 4 and offset 3.
        const float t = std::clamp((q - a).dot(d) / len2, 0.0f, 1.0f);
        const Vec3 c = a + d * t;
        const float dist = distance(c, q);
        if (dist < best_d) {
            best_d = dist;
            best.point = c;
            best.heading = d.normalized();
            best.along = along_[i] + std::sqrt(len2) * t;
        }
    }
    best.offset = (q - best.point).dot(right_of(best.heading));
    return best;
}

RoadLine::Spot RoadLine::at(float along) const {
    Spot s;
    if (points_.size() < 2) {
        if (!points_.empty()) s.point = points_[0];
        s.heading = {0, 0, 1};
        return s;
    }
    along = std::clamp(along, 0.0f, length());
    // A distance exactly on a point stays with the segment ending there: with distances 0, 10, 25,
    // asking for 10 gives i = 0 and t = 1.
    std::size_t i = 0;
    while (i + 2 < points_.size() && along_[i + 1] < along) ++i;
    const float seg = along_[i + 1] - along_[i];
    const float t = seg > 0 ? (along - along_[i]) / seg : 0;
    s.point = points_[i] + (points_[i + 1] - points_[i]) * t;
    s.heading = (points_[i + 1] - points_[i]).normalized();
    s.along = along;
    return s;
}

// x goes first, so +z gives 0 and +x gives 90.
float RoadLine::yaw_of(const Vec3& heading) {
    return engine::rad_to_deg(std::atan2(heading.x, heading.z));
}

}  // namespace content
