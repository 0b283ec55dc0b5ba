#pragma once
// World pieces shared by the level scenes: the ground, roads along a centre
// line, the passenger stop, markers for poses, cameras.

#include <string>
#include <string_view>
#include <vector>

#include "content/city/road_line.h"
#include "content/level_data.h"
#include "content/shapes/shapes.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/scene.h"

namespace content {

// The static ground with its top at y = 0, in square tiles: the tiles every level
// stood on (-375 m .. 1125 m along x and z), and more where a road or route of
// `levels` comes closer than kGroundMargin to their edge (content/level_data.h).
engine::Object& make_ground(engine::Scene& scene, const std::vector<LevelLayout>& levels);
// The road along `centre` (x, z points) as one seamless ribbon on the ground, with
// pavements and kerbs either side (child 0); the ground carries the bus, so roads
// are looks only.
engine::Object& make_road(engine::Object& parent, const std::vector<engine::Vec3>& centre,
                          float width);
// The passenger-stop group: child 0 the shelter, child 1 the boarding passengers
// (shown while they board), child 2 the passengers waiting at the stop.
engine::Object& make_stop_group(engine::Object& parent);
inline constexpr int kStopBoardingPassengers = 4;
// Passengers who get off: hidden inside the bus until their turn, each steps out
// of the door of the bus at the stop and walks off along the pavement (the group
// faces along the road with the road on its left, as the stop group does). A scene
// shows the group when the bus drops them; they leave in child order.
engine::Object& make_leaving_passengers(engine::Object& parent, int count);
// A toll plaza's islands, booths and canopy across the road at a "toolplaza"
// volume's pose; the islands with their booths are solid (static colliders), the
// canopy is in the cameras' way only.
void make_toll_plaza_props(engine::Object& parent, const Volume& plaza, const RoadLine& road,
                           float road_width);
// A checkpoint's yellow gate over a volume `width` wide whose floor is `ground`
// below the parent's origin: two posts and a banner the bus drives under.
engine::Object& make_checkpoint_arch(engine::Object& parent, const std::string& name, float width,
                                     float ground);
// An arch over the finish.
void make_finish_props(engine::Object& parent, const Volume& finish);
// A standing figure with its feet at `feet` (parent's frame), facing `yaw`; it has
// an animator, so a Walker on it swings its legs.
engine::Object& person(engine::Object& parent, const std::string& name, engine::Color clothes,
                       engine::Vec3 feet, float yaw = 0);
// An empty object that only holds a pose.
engine::Object& marker(engine::Object& parent, const std::string& name, const Pose& pose);

// The countryside's pieces, drawn alike in every level that has them.
//
// A camera-only collider `box` (in the parent's frame) on a child of `parent`:
// what the chase cameras keep out of but the buses pass (engine/physics/collider.h).
void camera_blocker(engine::Object& parent, const std::string& name, const SolidBox& box);
// A tree of the shape library standing on `feet` (parent's frame); its crown is
// in the cameras' way.
engine::Object& make_tree(engine::Object& parent, const std::string& name, engine::Vec3 feet,
                          engine::Vec3 size, engine::Color leaf);
// A house's block at `at` (its feet, parent's frame): walls `size` and a roof
// `roof_thickness` thick overhanging them; the caller adds its door and windows.
engine::Object& make_house_block(engine::Object& parent, const std::string& name, engine::Vec3 at,
                                 engine::Vec3 size, engine::Color wall, engine::Color roof,
                                 float roof_thickness);
// The rough ground beside a road where leaving it ends the level: a trigger
// volume tagged `tag` with bushes down its middle every `spacing` metres, every
// other one a stone when `stones`.
struct RoughGround {
    float spacing = 9.0f;
    engine::Vec3 bush{2.4f, 1.5f, 2.4f};
    engine::Color leaf{0.22f, 0.45f, 0.16f, 1};
    std::string_view surface;  // the bushes' (engine::surface_named), empty for plain
    bool stones = false;
};
engine::Object& make_fail_zone(engine::Object& parent, const std::string& name,
                               const std::string& tag, const Volume& zone,
                               const RoughGround& ground);
// The level-0 introduction: a 10 s flight from high over the start down to the bus.
engine::Object& make_intro_camera(engine::Object& parent);

}  // namespace content
