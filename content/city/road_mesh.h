#pragma once
// Meshes along a road line (road_line.h): the carriageway as one ribbon whose
// bends join without seams (each point is mitred between its two segments), and
// the pavements on both sides with their kerbs. Surface coordinates are metres:
// across the road (0 at the centre line) and along it, so the lane markings run
// on through every bend.

#include <memory>

#include "content/city/road_line.h"
#include "engine/render/shape.h"

namespace content {

// The ribbon from `from` to `to` metres right of the line (negative: left), at
// height `y`, facing up; uv = (metres right of the line, metres along it).
std::shared_ptr<const engine::Mesh> ribbon(const RoadLine& line, float from, float to, float y);

// A pavement on one side (`side` +1 right, -1 left): its top `height` above the
// road from `inner` to `outer` metres off the line, the kerb face toward the road
// and the outer face toward the verge.
std::shared_ptr<const engine::Mesh> pavement(const RoadLine& line, int side, float inner,
                                             float outer, float height);

}  // namespace content
