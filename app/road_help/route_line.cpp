/*
 * Measures positions against a polyline on the ground plane. The constructor flattens the points
 * and stores beside each one the running length up to it. nearest() projects a position onto each
 * segment and turns the spot into a length along the line; at() goes the other way by searching
 * those lengths. Both need the two vectors to be of equal size and the lengths never to decrease.
 */
#include "app/road_help/route_line.h"

#include <algorithm>
#include <cmath>

namespace road_help {

namespace {

engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

float ground_distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Two stretches this close in distance count as equally near.
constexpr float kTieMetres = 4.0f;

}  // namespace

RouteLine::RouteLine(const std::vector<engine::Vec3>& points) {
    points_.reserve(points.size());
    for (const engine::Vec3& p : points) points_.push_back(flat(p));
    along_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += ground_distance(points_[i - 1], points_[i]);
        along_.push_back(total);
    }
}

LinePoint RouteLine::nearest(engine::Vec3 position, float along_hint) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return {points_[0], 0, ground_distance(points_[0], position)};
    const engine::Vec3 p = flat(position);
    std::vector<LinePoint> candidates;
    candidates.reserve(points_.size() - 1);
    float best = INFINITY;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const engine::Vec3 a = points_[i], b = points_[i + 1];
        const engine::Vec3 ab = b - a;
        const float len2 = ab.x * ab.x + ab.z * ab.z;
        // A point repeated in the line makes a segment of zero length; t = 0 then avoids a
        // division by zero.
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const engine::Vec3 q = a + ab * t;
        const LinePoint c{q, along_[i] + t * (along_[i + 1] - along_[i]), ground_distance(q, p)};
        best = std::min(best, c.distance);
        candidates.push_back(c);
    }
    const LinePoint* pick = nullptr;
    // A second pass, because `best` is final only once every segment is measured. With best = 3, a
    // stretch 6 m away still competes, and for a hint of 100 its along of 90 beats 400 on the
    // nearest stretch.
    for (const LinePoint& c : candidates) {
        if (c.distance > best + kTieMetres) continue;
        if (!pick || std::abs(c.along - along_hint) < std::abs(pick->along - along_hint)) pick = &c;
    }
    return *pick;
}

engine::Vec3 RouteLine::at(float along) const {
    if (points_.empty()) return {};
    if (along <= 0 || points_.size() == 1) return points_.front();
    if (along >= length()) return points_.back();
    // The first point beyond `along`, so i is the last one at or before it, and the early returns
    // above guarantee that i + 1 exists. Lengths 0, 10, 30 and along 15 give i = 1 and t = 5 / 20
    // = 0.25.
    const auto it = std::upper_bound(along_.begin(), along_.end(), along);
    const std::size_t i = static_cast<std::size_t>(it - along_.begin()) - 1;
    const float span = along_[i + 1] - along_[i];
    const float t = span > 0 ? (along - along_[i]) / span : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

}  // namespace road_help
