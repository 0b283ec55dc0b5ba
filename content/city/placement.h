#pragma once
// What the city and the countryside share when they place things along a road:
// the stretch baker (parts placed in the world, gathered per stretch of road and
// side into fixed-part renderers, so the window draws and culls them in large
// pieces), the seeded draws, and the clearance that keeps things off the road,
// off the spots kept open and out of the volumes kept out (fail zones, stops).

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/road_line.h"
#include "content/level_data.h"
#include "content/shapes/shapes.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace content::placement {

using engine::Color;
using engine::PartList;
using engine::Quat;
using engine::ShapePart;
using engine::Vec3;

constexpr float kStretch = 70.0f;  // metres of road per baked renderer

class Baker {
public:
    Baker(const RoadLine& line) : line_(line) {}

    // Parts in a frame at `at` turned by `yaw`, filed under the stretch of road nearest.
    void add(const PartList& parts, Vec3 at, float yaw) {
        const RoadLine::Spot s = line_.nearest(at);
        const int side = s.offset >= 0 ? 1 : -1;
        const int stretch = static_cast<int>(s.along / kStretch);
        PartList& into = stretches_[{stretch, side}];
        const Quat turn = Quat::euler(0, yaw, 0);
        for (ShapePart p : parts) {
            p.offset = at + turn.rotate(p.offset);
            p.rotation = turn * p.rotation;
            into.push_back(std::move(p));
        }
    }
    // A recipe of the game's shape library, composed once and baked in.
    void add_shape(std::string_view shape, Vec3 size, Color color, Vec3 at, float yaw) {
        const engine::ShapeLibrary::Entry* e = game_shapes()->find(shape);
        if (!e) return;
        PartList parts;
        std::array<float, 4> memory{};
        engine::ShapeBuilder b(parts, memory);
        engine::ShapeRequest r;
        r.size = size;
        r.color = color;
        e->recipe(r, b);
        // The recipe's box is centred; the bake puts its bottom on `at`.
        add(parts, at + Vec3{0, size.y / 2, 0}, yaw);
    }

    // One object per stretch and side, at the centre of its parts.
    void build(engine::Object& parent) const {
        for (const auto& [key, parts] : stretches_) {
            if (parts.empty()) continue;
            Vec3 centre{};
            for (const ShapePart& p : parts) centre += p.offset;
            centre = centre / static_cast<float>(parts.size());
            auto local = std::make_shared<PartList>(parts);
            for (ShapePart& p : *local) p.offset -= centre;
            engine::Object& o = parent.add_child("Stretch " + std::to_string(key.first) +
                                                 (key.second > 0 ? " right" : " left"));
            o.transform().set_local_position(centre);
            o.add_component<engine::Renderer>().set_parts(std::move(local));
        }
    }

private:
    const RoadLine& line_;
    std::map<std::pair<int, int>, PartList> stretches_;
};

using Rng = std::mt19937;

inline float uniform(Rng& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}
inline bool chance(Rng& rng, float p) {
    return uniform(rng, 0, 1) < p;
}

inline Color vary(Rng& rng, Color c, float amount) {
    const float k = 1 + uniform(rng, -amount, amount);
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
}

// Whether `p` is inside `v` grown by `margin` on every side, seen from above.
inline bool inside(const Volume& v, Vec3 p, float margin) {
    const Vec3 local = v.pose.rotation().conjugate().rotate(p - v.pose.position);
    return std::fabs(local.x) < v.size.x / 2 + margin && std::fabs(local.z) < v.size.z / 2 + margin;
}

// Is `p` at least `clearance` from the road line and the spots kept clear?
struct Clearance {
    const RoadLine& line;
    const std::vector<Vec3>& spots;
    const std::vector<Volume>* keep_out = nullptr;  // with a margin of `from_spots` / 2
    bool open(Vec3 p, float from_road, float from_spots) const {
        const RoadLine::Spot near = line.nearest(p);
        if (std::fabs(near.offset) < from_road) return false;
        // Beyond the ends the nearest point is an end point; the offset there is
        // the distance across, so also check the plain distance.
        if (distance(near.point, Vec3{p.x, 0, p.z}) < from_road) return false;
        for (const Vec3& s : spots) {
            if (distance(Vec3{s.x, 0, s.z}, Vec3{p.x, 0, p.z}) < from_spots) return false;
        }
        return !keep_out || std::none_of(keep_out->begin(), keep_out->end(), [&](const Volume& v) {
            return inside(v, p, 0.5f * from_spots);
        });
    }
};

}  // namespace content::placement
