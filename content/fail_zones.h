#pragma once
// Fail zones: the ground beside a road where a bus that has left it ends the
// level. A zone starts past the pavement and a margin, so the bus fails only
// once it is plainly off the road, never on the asphalt or the kerb, and the
// road help's "Back to the road" (3 m past the edge) is on screen before the
// bus's side can reach a zone. The level files' readers refuse a zone nearer.
//
// The countryside levels (school bus and pick-up) share one off-road rule: the
// boundary runs kFailZoneClearance past the road's edge (11 m from the centre
// line of their 10 m roads) on both sides of the whole road, bends included, and
// across its ends, drawn by the red and white posts of mark_fail_zone_edge; the
// zones beyond it are laid out by tools/level_geometry.py's boundary_zones.

#include <string>
#include <vector>

#include "content/city/city.h"
#include "content/level_data.h"
#include "content/level_fields.h"
#include "engine/object.h"

namespace content {

// From the road's drivable edge (half its width from the centre line) to the
// nearest fail zone: the pavement and a margin a wide bus on its kerb keeps.
inline constexpr float kFailZoneClearance = kPavementWidth + 2.0f;

// Metres from the zone's footprint on the ground to the road's nearest edge;
// 0 or less where the footprint reaches the road.
float gap_to_road_edge(const Volume& zone, const std::vector<engine::Vec3>& road, float road_width);

// The level's fail zones from `v`; throws fields::BadField, naming the zone,
// when one comes within kFailZoneClearance of the road's edge.
std::vector<Volume> fail_zones(const nlohmann::json& v, const std::string& where,
                               const std::vector<engine::Vec3>& road, float road_width);

// Warning posts down the zone's side that faces the road, on `zone_object` (the
// zone's trigger, placed at its pose): the edge a player must not cross, seen
// from the road.
void mark_fail_zone_edge(engine::Object& zone_object, const Volume& zone,
                         const std::vector<engine::Vec3>& road);

}  // namespace content
