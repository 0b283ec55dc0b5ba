/*
 * Checks that a level's fail zones keep their distance from the road, and stands marker posts
 * along the side of a zone that faces it. Both work on the ground plane: heights are dropped and a
 * zone becomes a turned rectangle, measured against the road's segments. The loading step reads
 * the zones, measures the gap of each and reports those that come too close; the posts are placed
 * separately, from the same zone and road.
 */
#include "content/fail_zones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/scene_kit.h"

namespace content {

namespace {

// The level files keep positions to the centimetre.
constexpr float kCentimetres = 0.02f;

struct P2 {
    float x = 0, z = 0;
};

P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.z - b.z};
}

float cross(P2 a, P2 b) {
    return a.x * b.z - a.z * b.x;
}

// Projects `p` onto the segment and clamps to its ends. For p (3, 4) and a segment from (0, 0) to
// (2, 0), t is 6 / 4 = 1.5, clamped to 1, so the distance is measured to (2, 0): about 4.12. A
// segment of no length counts as the point `a`.
float point_to_segment(P2 p, P2 a, P2 b) {
    const P2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(ap.x - ab.x * t, ap.z - ab.z * t);
}

// Each segment must have its ends on different sides of the other's line. Segments that merely
// touch or overlap in line may come out false; the end-point distances in segment_to_segment then
// give their 0.
bool segments_cross(P2 a, P2 b, P2 c, P2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float segment_to_segment(P2 a, P2 b, P2 c, P2 d) {
    if (segments_cross(a, b, c, d)) return 0;
    return std::min({point_to_segment(a, c, d), point_to_segment(b, c, d),
                     point_to_segment(c, a, b), point_to_segment(d, a, b)});
}

// The footprint's corners, in order round it.
std::array<P2, 4> corners(const Volume& zone) {
    // Yaw is in degrees with 0 facing +z, so at yaw 0 `ahead` is (0, 1) and `right` is (1, 0).
    const float yaw = zone.pose.yaw * 3.14159265f / 180;
    const P2 ahead{std::sin(yaw), std::cos(yaw)};
    const P2 right{ahead.z, -ahead.x};
    const P2 c{zone.pose.position.x, zone.pose.position.z};
    const float w = zone.size.x / 2, l = zone.size.z / 2;
    const auto at = [&](float u, float v) {
        return P2{c.x + right.x * u + ahead.x * v, c.z + right.z * u + ahead.z * v};
    };
    return {at(-w, -l), at(w, -l), at(w, l), at(-w, l)};
}

bool inside(const std::array<P2, 4>& box, P2 p) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (cross(box[(i + 1) % 4] - box[i], p - box[i]) > 0) return false;
    }
    return true;
}

// Needs at least one point in `road`, as it starts from the first; a road of a single point gives
// that point. On a tie the earlier segment wins.
P2 nearest_on(const std::vector<engine::Vec3>& road, P2 p) {
    P2 best{road.front().x, road.front().z};
    float best_d = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        const P2 a{road[i].x, road[i].z}, ab = P2{road[i + 1].x, road[i + 1].z} - a, ap = p - a;
        const float len2 = ab.x * ab.x + ab.z * ab.z;
        const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.0f, 1.0f) : 0;
        const P2 q{a.x + ab.x * t, a.z + ab.z * t};
        const float d = std::hypot(p.x - q.x, p.z - q.z);
        if (d < best_d) best_d = d, best = q;
    }
    return best;
}

// Red and white, as a road's marker posts are, tall enough to see over the verge.
constexpr float kPostSpacing = 6.0f;
constexpr engine::Vec3 kPost{0.25f, 1.2f, 0.25f};
constexpr engine::Color kPostWhite{0.95f, 0.95f, 0.92f, 1};
constexpr engine::Color kPostRed{0.85f, 0.12f, 0.1f, 1};

}  // namespace

void mark_fail_zone_edge(engine::Object& zone_object, const Volume& zone,
                         const std::vector<engine::Vec3>& road) {
    if (road.empty()) return;
    const P2 centre{zone.pose.position.x, zone.pose.position.z};
    const P2 to_road = nearest_on(road, centre) - centre;
    const float yaw = zone.pose.yaw * 3.14159265f / 180;
    // The sign of the way to the road along the zone's own right-hand axis picks the side, so the
    // posts follow the zone's turn; exactly 0 counts as right.
    const float side = to_road.x * std::cos(yaw) - to_road.z * std::sin(yaw) < 0 ? -1.0f : 1.0f;
    const float x = side * zone.size.x / 2;
    // Post positions are relative to the zone's centre, so the bottom of its box lies half its
    // height below.
    const float ground = -zone.size.y / 2;
    int k = 0;
    // Posts start at one end and step by 6 m: a zone 20 m long gets them at -10, -4, 2 and 8, with
    // none on the far corner. The extra centimetre keeps rounding from losing the last post when
    // the length is a multiple of 6.
    for (float z = -zone.size.z / 2; z <= zone.size.z / 2 + 0.01f; z += kPostSpacing, ++k) {
        const std::string n = std::to_string(k + 1);
        prop(zone_object, "Edge Post " + n, engine::Primitive::Box, kPost, kPostWhite,
             {x, ground + kPost.y / 2, z});
        // The band is 2 cm wider than the post, so its faces stand clear of the post's instead of
        // flickering in the same plane.
        prop(zone_object, "Edge Band " + n, engine::Primitive::Box, {0.27f, 0.3f, 0.27f}, kPostRed,
             {x, ground + kPost.y - 0.25f, z});
    }
}

float gap_to_road_edge(const Volume& zone, const std::vector<engine::Vec3>& road,
                       float road_width) {
    const std::array<P2, 4> box = corners(zone);
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        const P2 a{road[i].x, road[i].z}, b{road[i + 1].x, road[i + 1].z};
        if (inside(box, a) || inside(box, b)) return -road_width / 2;
        for (std::size_t k = 0; k < 4; ++k)
            nearest = std::min(nearest, segment_to_segment(box[k], box[(k + 1) % 4], a, b));
    }
    // Distances so far run to the centre line, so half the width comes off: on a 10 m road, a zone
    // 9 m from the line has a gap of 4, and one whose side the line crosses has -5. A road with
    // fewer than two points leaves the gap infinite, and every zone passes.
    return nearest - road_width / 2;
}

std::vector<Volume> fail_zones(const nlohmann::json& v, const std::string& where,
                               const std::vector<engine::Vec3>& road, float road_width) {
    std::vector<Volume> zones = fields::volumes(v, where);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const float gap = gap_to_road_edge(zones[i], road, road_width);
        // The tolerance lets through a zone placed exactly at the limit whose rounded coordinates
        // bring it up to 2 cm nearer.
        if (gap >= kFailZoneClearance - kCentimetres) continue;
        char what[160];
        std::snprintf(what, sizeof what,
                      "comes within %.1f m of the road's edge; a fail zone keeps %.0f m clear of "
                      "it (the pavement and a margin)",
                      std::max(gap, 0.0f), kFailZoneClearance);
        fields::bad(where + "[" + std::to_string(i) + "]", what);
    }
    return zones;
}

}  // namespace content
