// The "SampleScene terrain" levels' world. Map of this file:
//   1. where passengers step in and out of the door
//   2. small shapes: the walking people, trees, buildings, animals
//   3. a level's root: hills, trees, road, fail zones, stops, cut-scene volumes
//   4. the cut-scene shots

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "content/bus_model.h"
#include "content/city/city.h"
#include "content/city/landscape.h"
#include "content/fail_zones.h"
#include "content/scene_kit.h"
#include "content/scenes/gameplay_scene_parts.h"
#include "content/scenes/terrain_scene_parts.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/bus_levels/cutscene_camera.h"
#include "game/second_campaign/door_swing.h"
#include "game/second_campaign/passenger_gait.h"
#include "vehicle/waypoint_follower.h"

namespace content::terrain_scene {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec3;

// --- 1. the door -----------------------------------------------------------------------

namespace {

// How far out of the door its passengers step.
constexpr float kStepOut = 1.6f;

// The door's centre in the bus's own frame with its height dropped, so both functions below turn
// and move a point that lies on the ground.
Vec3 door_in_bus() {
    const Vec3 c = door_spot(kTerrainBusModel).centre;
    return {c.x, 0, c.z};
}

}  // namespace

// Turns the bus-local door offset by the hold's rotation, then adds the hold's position. Height is
// set to zero last, so the walking paths built from this point stay on the ground plane even if
// the hold pose is raised.
Vec3 door_point(const Pose& hold) {
    Vec3 p = hold.position + hold.rotation().rotate(door_in_bus());
    p.y = 0;
    return p;
}

Vec3 outside_door(const Pose& hold) {
    // The step is added before the rotation, so it goes out along the bus's own +x whichever way
    // the bus faces. With an unturned hold at x = 10 the point is at 11.6 plus the door's x.
    Vec3 p = hold.position + hold.rotation().rotate(door_in_bus() + Vec3{kStepOut, 0, 0});
    p.y = 0;
    return p;
}

// --- 2. small shapes -------------------------------------------------------------------

namespace {

// Picked by a walker's look number modulo 8. A stop gives its two passengers neighbouring numbers,
// so they never match each other, and the colours come round again after four stops.
constexpr std::array<Color, 8> kShirts{{{0.9f, 0.25f, 0.2f, 1},
                                        {0.2f, 0.45f, 0.9f, 1},
                                        {0.95f, 0.75f, 0.15f, 1},
                                        {0.3f, 0.7f, 0.35f, 1},
                                        {0.7f, 0.3f, 0.75f, 1},
                                        {0.95f, 0.5f, 0.15f, 1},
                                        {0.2f, 0.7f, 0.75f, 1},
                                        {0.85f, 0.85f, 0.85f, 1}}};
// Picked by the hill's number, which starts at 1, so the first hill takes the second green and the
// fourth takes the first.
constexpr std::array<Color, 4> kHillGreens{{{0.33f, 0.55f, 0.25f, 1},
                                            {0.42f, 0.6f, 0.28f, 1},
                                            {0.28f, 0.48f, 0.22f, 1},
                                            {0.5f, 0.58f, 0.3f, 1}}};

// The number both names the tree and chooses its leaf colour: multiples of three get the lighter
// green. Trees on neighbouring hills can share a name (hill 1 asks for 1 and 2, hill 2 for 2 and
// 3), so names are distinct only within one parent.
void tree(Object& parent, Vec3 at, float scale, int n) {
    const Color leaf = n % 3 ? Color{0.16f, 0.42f, 0.18f, 1} : Color{0.22f, 0.5f, 0.2f, 1};
    make_tree(parent, "Tree " + std::to_string(n), at, Vec3{3.6f, 6.4f, 3.6f} * scale, leaf);
}

// A building by a stop: walls `size` high with their windows, a pitched roof (a
// barn's when `roof` is dark slate, else tiles), the ridge along the road (z).
Object& building(Object& parent, const std::string& name, Vec3 size, Color wall, Color roof,
                 Vec3 at = {}) {
    Object& b = parent.add_child(name);
    b.transform().set_local_position(at);
    // The roof colour does nothing here but choose the shape; it is not passed on to the house.
    // Both red and green must be strictly below 0.35: the farmhouse at 0.3 becomes a barn, while
    // the chapel at exactly 0.35 stays a house. Changing a roof colour can therefore change the
    // building.
    const bool barn = roof.r < 0.35f && roof.g < 0.35f;
    // The shape's box includes the roof, so it is taller than the wanted walls. The house recipe
    // gives walls 0.6 of the box: a size of 4 makes a box of 6.4 and walls of 3.84. The box is
    // centred on its offset, hence half its height to stand on the ground.
    const Vec3 whole{size.x, size.y * 1.6f, size.z};
    prop(b, "House", barn ? shape::kBarn : shape::kHouse, whole, wall, {0, whole.y / 2, 0});
    // The door faces the road (-x in the place's frame).
    prop(b, "Door", Primitive::Box, {0.12f, 2.2f, 1.3f}, {0.38f, 0.24f, 0.12f, 1},
         {-size.x / 2 - 0.06f, 1.1f, 0});
    // One window a quarter of the length to each side of the door, which sits at the middle.
    for (float z : {-size.z / 4, size.z / 4}) {
        prop(b, "Window", Primitive::Box, {0.1f, 1.0f, 1.0f}, {0.6f, 0.8f, 0.95f, 1},
             {-size.x / 2 - 0.05f, size.y * 0.6f, z});
    }
    return b;
}

// What stands at a stop's place, behind the passengers (+x, away from the road).
void place_look(Object& place, const std::string& look) {
    // The looks are matched by exact word, and the last branch has no test: a word not listed here
    // gives a chapel. A new look needs its own branch before it.
    if (look == "shelter") {
        // Open to the road.
        prop(place, "Shelter", shape::kShelter, {4, 2.6f, 1.6f}, Color::white(), {1.8f, 1.3f, 0},
             -90);
        prop(place, "Stop Sign", shape::kStopSign, {0.6f, 3.0f, 0.6f}, Color::white(),
             {0.8f, 1.5f, 2.8f}, -90);
    } else if (look == "cottage") {
        building(place, "Cottage", {6, 4, 7}, {0.95f, 0.88f, 0.7f, 1}, {0.55f, 0.22f, 0.12f, 1},
                 {6.5f, 0, 0});
    } else if (look == "school") {
        building(place, "School", {9, 6, 18}, {0.93f, 0.85f, 0.62f, 1}, {0.7f, 0.18f, 0.14f, 1},
                 {8.5f, 0, 0});
        // The pole is 10 along the road from the place, just past the school's end at 9, and its
        // top is at 8. The flag covers heights 6.9 to 7.9 and begins beside the pole.
        prop(place, "Flagpole", Primitive::Cylinder, {0.15f, 8, 0.15f}, {0.85f, 0.85f, 0.85f, 1},
             {3.5f, 4, -10});
        prop(place, "Flag", Primitive::Box, {0.05f, 1.0f, 1.6f}, {0.2f, 0.4f, 0.9f, 1},
             {3.5f, 7.4f, -9.1f});
    } else if (look == "farmhouse") {
        building(place, "Farmhouse", {8, 5, 9}, {0.78f, 0.2f, 0.15f, 1}, {0.3f, 0.3f, 0.32f, 1},
                 {7.5f, 0, 0});
        // Bales at z = 6, 8 and 10, beyond the farmhouse's end at 4.5; each is 1.6 wide, which
        // leaves gaps of 0.4.
        for (int k = 0; k < 3; ++k) {
            prop(place, "Hay Bale", Primitive::Cylinder, {1.6f, 1.2f, 1.6f},
                 {0.9f, 0.78f, 0.35f, 1}, {4.0f, 0.6f, 6.0f + 2.0f * static_cast<float>(k)});
        }
    } else if (look == "market") {
        for (int k = 0; k < 3; ++k) {
            const float z = -5.0f + 5.0f * static_cast<float>(k);
            prop(place, "Stall Table", Primitive::Box, {2.0f, 1.0f, 3.0f}, {0.55f, 0.38f, 0.2f, 1},
                 {4.5f, 0.5f, z});
            prop(place, "Stall Awning", Primitive::Box, {2.6f, 0.2f, 3.6f},
                 k % 2 ? Color{0.9f, 0.3f, 0.2f, 1} : Color{0.95f, 0.85f, 0.3f, 1},
                 {4.5f, 2.6f, z});
        }
    } else {  // chapel
        building(place, "Chapel", {7, 7, 11}, {0.9f, 0.9f, 0.92f, 1}, {0.35f, 0.35f, 0.45f, 1},
                 {7.5f, 0, 0});
        // The tower covers z from -7.75 to -5.25 and so bites 0.25 into the chapel's end at -5.5,
        // leaving no gap. At 12 high it tops the chapel's box, which is 7 * 1.6 = 11.2.
        prop(place, "Bell Tower", Primitive::Box, {2.5f, 12, 2.5f}, {0.9f, 0.9f, 0.92f, 1},
             {7.5f, 6, -6.5f});
    }
}

// An animal on four legs facing +z: `body` its trunk's size.
Object& animal(Object& parent, const std::string& name, Vec3 body, Color coat, Color head_coat,
               float leg) {
    // Built up from the ground: the legs fill the height `leg`, the trunk rests on top, and the
    // head sits near the trunk's upper front. Head size follows trunk width, with 0.7 as the width
    // that leaves it unscaled, so a sheep 0.8 wide gets a head about 1.14 times as big. Leg
    // thickness stays fixed.
    Object& a = parent.add_child(name);
    prop(a, "Body", Primitive::Sphere, body, coat, {0, leg + body.y / 2, 0});
    prop(a, "Head", Primitive::Sphere, Vec3{0.45f, 0.45f, 0.55f} * (body.x / 0.7f), head_coat,
         {0, leg + body.y * 0.9f, body.z * 0.55f});
    for (float x : {-body.x * 0.3f, body.x * 0.3f}) {
        for (float z : {-body.z * 0.32f, body.z * 0.32f}) {
            prop(a, "Leg", Primitive::Cylinder, {0.14f, leg, 0.14f}, head_coat, {x, leg / 2, z});
        }
    }
    return a;
}

// Every measure is a share of the wing span, so one number scales the whole bird; its body is
// longest along z.
Object& bird(Object& parent, const std::string& name, float span, Color c) {
    Object& b = parent.add_child(name);
    prop(b, "Body", Primitive::Sphere, {0.35f * span, 0.3f * span, 0.8f * span}, c, {});
    prop(b, "Wings", Primitive::Box, {span, 0.04f * span, 0.35f * span}, c, {});
    return b;
}

// Only hands over the route; it does not place the object, so callers put it at the first point
// themselves. Points are in world space, and most callers choose the speed as distance over shot
// length.
void follow(Object& o, std::vector<Vec3> path, float speed, bool loop = false) {
    auto& f = o.add_component<vehicle::WaypointFollower>();
    f.set_path(std::move(path));
    f.set_speed(speed);
    f.set_loop(loop);
}

}  // namespace

// The path must hold at least one point, as its first is read without a test, and its points are
// in world space. A single point leaves the walker standing with its initial rotation.
Object& walker(Object& parent, const std::string& name, std::vector<Vec3> path, float speed,
               int look, bool boards, bool hidden_until_walking) {
    Object& w = parent.add_child(name);
    w.transform().set_position(path.front());
    if (path.size() > 1) {
        w.transform().set_rotation(engine::Quat::look_rotation(path[1] - path[0]));
    }
    auto& follower = w.add_component<vehicle::WaypointFollower>();
    // The path is given away here, so the starting place and facing above have to be read from it
    // first.
    follower.set_path(std::move(path));
    follower.set_speed(speed);
    follower.set_loop(false);
    // Left off so the person waits at the first point until something enables the follower; the
    // shepherd's shot does so at once.
    follower.set_enabled(false);
    w.add_component<engine::Animator>();
    auto& gait = w.add_component<PassengerGait>();
    Object& figure =
        person(w, "Figure", kShirts[static_cast<std::size_t>(look) % kShirts.size()], {});
    gait.figure = &figure;
    gait.boards = boards;
    gait.hidden_until_walking = hidden_until_walking;
    // Only the figure is switched off. The root stays active with its follower, animator and gait,
    // and the gait keeps a pointer to the figure.
    if (hidden_until_walking) figure.set_active(false);
    return w;
}

// --- 3. a level's root -------------------------------------------------------------------

namespace {

constexpr float kPassengerSpeed = 1.6f;
constexpr float kMarkerAhead = 7.5f;  // the bay's two markers, in front and behind

void hills(Object& root, const std::vector<Hill>& list) {
    Object& valley = root.add_child("Hills");
    int n = 0;
    for (const Hill& h : list) {
        // The count goes up before use, so names start at 1, and the same number then chooses the
        // green and the angles of the trees.
        Object& hill = valley.add_child("Hill " + std::to_string(++n));
        hill.transform().set_local_position(h.centre);
        const Color green = kHillGreens[static_cast<std::size_t>(n) % kHillGreens.size()];
        // A dome: the lower half of the sphere is under the ground.
        prop(hill, "Slope", Primitive::Sphere, {2 * h.radius, 2 * h.height, 2 * h.radius}, green,
             {}, 0, "grass");
        // Boxes inside the dome keep the chase camera out of its slope: a wide one
        // low down and a narrow one up to near the top (their corners on the dome).
        camera_blocker(
            hill, "Slope Core",
            {{0, 0.25f * h.height, 0}, {1.2f * h.radius, 0.5f * h.height, 1.2f * h.radius}});
        // Worked out as shares of radius and height, a corner of this box is 0.35 * 1.41 = 0.495
        // out and 0.85 up: 0.245 + 0.7225 = 0.97, just under the 1 of the dome's surface. The wide
        // box gives 0.72 + 0.25 = 0.97 too. Enlarging either one pushes its corners out through
        // the grass.
        camera_blocker(
            hill, "Slope Top",
            {{0, 0.425f * h.height, 0}, {0.7f * h.radius, 0.85f * h.height, 0.7f * h.radius}});
        // A lighter crown of grass and a rock or two on the big ones.
        prop(hill, "Crown", Primitive::Sphere, {1.1f * h.radius, 0.5f * h.height, 1.1f * h.radius},
             {green.r + 0.08f, green.g + 0.08f, green.b + 0.04f, 1}, {0, 0.8f * h.height, 0});
        if (h.radius < 35.0f) {
            for (int k = 0; k < 2; ++k) {
                // In radians. The two trees are 2.6 apart, about 149 degrees, and the hill's
                // number turns the pair so that neighbouring hills differ.
                const float a = 1.3f * static_cast<float>(n + 2 * k);
                const float d = 0.45f * h.radius;
                // Height of the dome at 0.45 of its radius, less 0.6 to sink the trunk's foot into
                // the slope. A hill 20 high gives 20 * 0.893 - 0.6, about 17.3. The 0.45 here must
                // match the one in the distance above.
                const float y = h.height * std::sqrt(1.0f - 0.45f * 0.45f) - 0.6f;
                tree(hill, {d * std::cos(a), y, d * std::sin(a)}, 1.0f, n + k);
            }
        } else {
            prop(hill, "Rock", Primitive::Sphere, {7, 4, 6}, {0.55f, 0.53f, 0.5f, 1},
                 {0.3f * h.radius, 0.9f * h.height, 0.2f * h.radius});
        }
    }
}

// Rough ground: bushes and stones down the zone.
void fail_zone(Object& root, const std::string& name, const Volume& zone,
               const std::vector<Vec3>& road) {
    Object& z = make_fail_zone(root, name, "failed", zone,
                               {.spacing = 8.0f,
                                .bush = {2.2f, 1.4f, 2.2f},
                                .leaf = {0.24f, 0.42f, 0.16f, 1},
                                .surface = {},
                                .stones = true});
    // The edge marks are given the zone object just made, so the zone has to be built first.
    mark_fail_zone_edge(z, zone, road);
}

// Each valley level its own country (the levels in their list's order): the first
// passengers among fields, home from the market through a village, deer in the
// woods, balloons over open pastures, the tractor's farmland, the sheep's walled
// fields, firs on the eagle's ridge, the lake's river and bridge, two villages,
// and the long valley's river.
constexpr std::array<Landscape, 10> kValleyLandscapes{
    Landscape::Farmland, Landscape::Village,  Landscape::Woods, Landscape::Pasture,
    Landscape::Farmland, Landscape::Pasture,  Landscape::Woods, Landscape::Riverside,
    Landscape::Village,  Landscape::Riverside};

// Around the road and its pavements; clear of the stops, the places by them, the
// fail zones, the hills and the cut-scenes' subjects and views.
LandscapePlan landscape_plan(const Level& level, float road_width, int index) {
    // The layout is a pointer followed without a test, so a level must have one before it comes
    // here.
    const LevelLayout& l = *level.layout;
    LandscapePlan plan;
    plan.road = l.road;
    // Wider than the road that make_road gets by a pavement on each side, so the scenery is
    // planned around both.
    plan.road_width = road_width + 2 * kPavementWidth;
    plan.kind = kValleyLandscapes[static_cast<std::size_t>(index) % kValleyLandscapes.size()];
    // The seed depends on the level's index alone, so a level asks for the same layout at each
    // build. Levels 0 and 4 are both farmland but differ through their seeds, 71 and 75.
    plan.seed = static_cast<unsigned>(index) + 71;
    plan.keep_clear = {l.start.position, l.finish.pose.position};
    plan.keep_out = level.fail_zones;
    // The hold and the place are kept clear as points, and the trigger volume is kept out as a
    // box.
    for (const Stop& s : level.stops) {
        plan.keep_clear.push_back(s.place.position);
        plan.keep_clear.push_back(s.hold.position);
        plan.keep_out.push_back(s.volume);
    }
    for (const CutScene& c : level.cutscenes)
        plan.keep_out.push_back({c.volume.pose, {60, 10, 60}});
    // What lies flat at a hill's foot is under its slope; only its middle is kept out.
    for (const Hill& h : level.hills)
        plan.keep_out.push_back({Pose{h.centre, 0}, {0.8f * h.radius, h.height, 0.8f * h.radius}});
    return plan;
}

// A direction arrow floating over the road, pointing along its pose.
Object& direction_arrow(Object& root, const std::string& name, const Pose& pose) {
    // The three pieces each carry the height 4.2 in their own offset, so raising the arrow means
    // changing all of them.
    Object& a = marker(root, name, pose);
    const Color c{0.1f, 0.95f, 0.35f, 1};
    prop(a, "Shaft", Primitive::Box, {0.7f, 0.3f, 4.0f}, c, {0, 4.2f, -1.0f});
    prop(a, "Head Left", Primitive::Box, {0.7f, 0.3f, 2.4f}, c, {-0.7f, 4.2f, 1.4f}, -40);
    prop(a, "Head Right", Primitive::Box, {0.7f, 0.3f, 2.4f}, c, {0.7f, 4.2f, 1.4f}, 40);
    return a;
}

// Appends one pair of passengers and one pair of markers to the level's lists. The lists are read
// by stop number, so stops have to be passed in the order of their index.
void stop_world(Object& root, const Stop& s, LevelWorld& out) {
    const std::string n = std::to_string(s.index + 1);
    trigger(root, "Stop " + std::string(s.row->tag), s.row->tag, s.volume);
    Object& place = marker(root, "Place " + n, s.place);
    // The place's frame faces along the road; what stands there is on its right.
    place_look(place, s.look);
    std::array<Object*, 2> people{};
    for (int i = 0; i < 2; ++i) {
        const Vec3 spot = s.passengers[static_cast<std::size_t>(i)];
        // Each steps to its own side of the door, so the two do not walk as one.
        const Vec3 along = s.hold.rotation().rotate({0, 0, i == 0 ? 0.5f : -0.5f});
        // The half-unit shift applies to the point outside only; both passengers share the same
        // door point.
        const Vec3 out_door = outside_door(s.hold) + along;
        const Vec3 door = door_point(s.hold);
        // One route in two directions. Since a walker stands at its first point, those who board
        // wait at their spot, while those who get off begin at the door, hidden until they walk.
        std::vector<Vec3> path = s.boards() ? std::vector<Vec3>{spot, out_door, door}
                                            : std::vector<Vec3>{door, out_door, spot};
        // Names count from 1 through the level, two to a stop: the second person of stop index 2
        // is "Passenger 6" with look 5.
        people[static_cast<std::size_t>(i)] =
            &walker(root, "Passenger " + std::to_string(2 * s.index + i + 1), std::move(path),
                    kPassengerSpeed, 2 * s.index + i, s.boards(), !s.boards());
    }
    out.passengers.push_back(people);
    std::array<Object*, 2> markers{};
    for (int i = 0; i < 2; ++i) {
        Pose at = s.hold;
        at.position =
            at.position + s.hold.rotation().rotate({0, 0, i == 0 ? kMarkerAhead : -kMarkerAhead});
        at.position.y = 0;
        Object& m = marker(root, "Stop Marker " + std::to_string(2 * s.index + i + 1), at);
        prop(m, "Glow", shape::kMarker, {1.3f, 3.2f, 1.3f}, {1.0f, 0.82f, 0.1f, 0.85f},
             {1.9f, 1.6f, 0});
        markers[static_cast<std::size_t>(i)] = &m;
        // The drop-off that the second pick-up of its level opens shows only then.
        for (int revealed : Player_2::kRevealedMarkers) {
            // The revealed numbers count from 0, one less than the number in the marker's name: 2
            // stands for "Stop Marker 3", the first marker of stop index 1. The numbers start
            // afresh in each level.
            if (revealed == 2 * s.index + i) m.set_active(false);
        }
    }
    out.markers.push_back(markers);
}

}  // namespace

LevelWorld build_level_world(Object& levels, const Level& level, float road_width, int index) {
    const LevelLayout& l = *level.layout;
    LevelWorld out;
    Object& root = levels.add_child(l.name);
    out.root = &root;
    hills(root, level.hills);
    make_landscape(root, landscape_plan(level, road_width, index));
    Object& trees = root.add_child("Trees");
    // Sizes run 0.8, 0.9, 1.0, 1.1 and repeat, so tree 5 is 0.9.
    for (std::size_t k = 0; k < level.trees.size(); ++k)
        tree(trees, level.trees[k], 0.8f + 0.1f * static_cast<float>(k % 4), static_cast<int>(k));
    make_road(root, l.road, road_width);
    for (std::size_t k = 0; k < level.fail_zones.size(); ++k)
        fail_zone(root, "Fail Zone " + std::to_string(k + 1), level.fail_zones[k], l.road);
    for (const Stop& s : level.stops) stop_world(root, s, out);
    for (const CutScene& c : level.cutscenes) {
        trigger(root, "Cut-scene " + std::string(c.row->tag), c.row->tag, c.volume);
        // A copy, so bringing the marker down to the ground leaves the trigger volume at its own
        // height.
        Pose at = c.volume.pose;
        at.position.y = 0;
        // The number in the name comes from the cut-scene's row, while the returned list follows
        // the level's order. Find a marker by its place in the list, not by the number in its
        // name.
        Object& m = marker(root, "Cut-scene Marker " + std::to_string(c.row->marker + 1), at);
        prop(m, "Glow", shape::kMarker, {road_width, 0.6f, 3.0f}, {0.2f, 0.8f, 1.0f, 0.7f},
             {0, 0.3f, 0});
        // The sign stands 1 beyond the road's edge, at x = 6 for a road 10 wide. Its lower edge at
        // 2.1 overlaps the post's top at 2.2, so the two join.
        prop(m, "Camera Sign", Primitive::Box, {1.6f, 1.0f, 0.6f}, {0.15f, 0.15f, 0.18f, 1},
             {road_width / 2 + 1.0f, 2.6f, 0});
        prop(m, "Camera Sign Post", Primitive::Cylinder, {0.12f, 2.2f, 0.12f},
             {0.8f, 0.8f, 0.8f, 1}, {road_width / 2 + 1.0f, 1.1f, 0});
        out.cutscene_markers.push_back(&m);
    }
    for (std::size_t k = 0; k < level.arrows.size(); ++k) {
        Object& a = direction_arrow(root, "Arrow " + std::to_string(k), level.arrows[k]);
        // [1] shows the way to the second pick-up; [0] the way on, shown from there.
        if (k == 0) a.set_active(false);
        out.arrows.push_back(&a);
    }
    // The root is hidden once all is built; the pointers returned stay usable, and the level
    // appears when its root is activated. The first arrow and the revealed markers have their own
    // switch and stay hidden even then.
    root.set_active(false);
    return out;
}

// --- 4. the cut-scene shots ------------------------------------------------------------------

namespace {

struct Subject {
    const char* caption;
};

// Keyed by the same words build_subject tests. A new subject needs an entry here as well as a
// branch there, because build_cut_scene looks its caption up with at(), which throws for a word
// not in the map.
const std::map<std::string, Subject>& subjects() {
    static const std::map<std::string, Subject> m{
        {"deer", {"Deer are crossing the road - wait for them"}},
        {"balloon", {"A hot-air balloon rises over the valley"}},
        {"tractor", {"A tractor crosses to the next field"}},
        {"sheep", {"The shepherd brings the flock across"}},
        {"eagle", {"An eagle circles over the ridge"}},
        {"birds", {"A flock of birds flies over the lake"}},
    };
    return m;
}

// The seconds must be above zero, as nearly all the speeds divide by them. Each subject is laid
// out in the frame of the subject's pose and turned into world points before it is handed to a
// follower.
void build_subject(Object& shot, const CutScene& c, double seconds) {
    const Pose& at = c.subject_at;
    const auto world = [&at](Vec3 local) { return at.position + at.rotation().rotate(local); };
    const float t = static_cast<float>(seconds);
    if (c.subject == "deer") {
        for (int k = 0; k < 3; ++k) {
            const float z = 1.5f * static_cast<float>(k);
            // Each deer starts 3 further back than the one before, and its speed grows to match:
            // 32, 35 and 38 to cover in the same time, so all reach x = 16 together. In 8 seconds
            // that is 4, 4.375 and 4.75 a second.
            const float x0 = -16.0f - 3.0f * static_cast<float>(k);
            Object& d = animal(shot, "Deer " + std::to_string(k + 1),
                               Vec3{0.6f, 0.7f, 1.4f} * (k == 2 ? 0.7f : 1.0f),
                               {0.6f, 0.4f, 0.22f, 1}, {0.45f, 0.3f, 0.16f, 1}, 0.9f);
            d.transform().set_position(world({x0, 0, z}));
            follow(d, {world({x0, 0, z}), world({16, 0, z})},
                   (32.0f + 3.0f * static_cast<float>(k)) / t);
        }
    } else if (c.subject == "balloon") {
        Object& b = shot.add_child("Balloon");
        b.transform().set_position(world({0, 4, 0}));
        prop(b, "Envelope", Primitive::Sphere, {9, 11, 9}, {0.9f, 0.25f, 0.2f, 1}, {0, 9, 0});
        prop(b, "Stripe", Primitive::Sphere, {9.3f, 4, 9.3f}, {0.98f, 0.8f, 0.2f, 1}, {0, 9, 0});
        prop(b, "Basket", Primitive::Box, {1.6f, 1.2f, 1.6f}, {0.55f, 0.38f, 0.2f, 1},
             {0, 2.2f, 0});
        // The climb is the root of 36 + 484 + 100, about 24.9 long, and the speed is set for 27,
        // so the balloon reaches its top at about 0.92 of the shot.
        follow(b, {world({0, 4, 0}), world({6, 26, 10})}, 27.0f / t);
    } else if (c.subject == "tractor") {
        Object& tr = shot.add_child("Tractor");
        tr.transform().set_position(world({-14, 0, 0}));
        prop(tr, "Body", Primitive::Box, {1.6f, 1.2f, 3.2f}, {0.15f, 0.55f, 0.2f, 1}, {0, 1.4f, 0});
        prop(tr, "Cab", Primitive::Box, {1.5f, 1.4f, 1.4f}, {0.2f, 0.6f, 0.25f, 1},
             {0, 2.6f, -0.7f});
        for (float side : {-0.95f, 0.95f}) {
            Object& w = prop(tr, "Rear Wheel", Primitive::Cylinder, {1.8f, 0.5f, 1.8f},
                             {0.08f, 0.08f, 0.08f, 1}, {side, 0.9f, -0.9f});
            // A cylinder stands upright along y; the quarter turn about z lays it along x, like an
            // axle. Each wheel's centre is half its diameter up, 0.9 and 0.5, so both sizes touch
            // the ground.
            w.transform().set_local_rotation(engine::Quat::euler(0, 0, 90));
            Object& f = prop(tr, "Front Wheel", Primitive::Cylinder, {1.0f, 0.4f, 1.0f},
                             {0.08f, 0.08f, 0.08f, 1}, {side, 0.5f, 1.2f});
            f.transform().set_local_rotation(engine::Quat::euler(0, 0, 90));
        }
        follow(tr, {world({-14, 0, 0}), world({14, 0, 0})}, 28.0f / t);
    } else if (c.subject == "sheep") {
        // Three rows by k % 3, each sheep 1.6 behind the last. All cover 24 at one speed, so the
        // flock keeps its form: sheep index 4 goes from x = -18.4 to 5.6 in the row at z = -0.5.
        for (int k = 0; k < 7; ++k) {
            const float z = -1.5f + 1.0f * static_cast<float>(k % 3);
            const float x0 = -12.0f - 1.6f * static_cast<float>(k);
            Object& s = animal(shot, "Sheep " + std::to_string(k + 1), {0.8f, 0.7f, 1.1f},
                               {0.95f, 0.95f, 0.92f, 1}, {0.15f, 0.15f, 0.15f, 1}, 0.45f);
            s.transform().set_position(world({x0, 0, z}));
            follow(s, {world({x0, 0, z}), world({x0 + 24, 0, z})}, 24.0f / t);
        }
        // Starts 2.4 behind the last sheep, which begins at -21.6, and walks the same 24 at the
        // same speed, so the gap holds.
        Object& shepherd = walker(shot, "Shepherd", {world({-24, 0, 1}), world({0, 0, 1})},
                                  24.0f / t, 7, false, false);
        // A walker is made with its follower off. The shot starts him itself and sets the walking
        // animation by hand.
        shepherd.get_component<vehicle::WaypointFollower>()->set_enabled(true);
        shepherd.get_component<engine::Animator>()->set_bool("Manwalk", true);
    } else if (c.subject == "eagle") {
        Object& e = bird(shot, "Eagle", 2.4f, {0.35f, 0.22f, 0.12f, 1});
        std::vector<Vec3> circle;
        // Thirteen points 30 degrees apart: the last repeats the first, which closes the ring. The
        // speed is fixed and the path loops, so the eagle circles however long the shot lasts; a
        // lap is about 56 long, some 5.6 seconds.
        for (int k = 0; k <= 12; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
            circle.push_back(world({9 * std::cos(a), 16, 9 * std::sin(a)}));
        }
        // The first point has to be read before the next line moves the ring away.
        e.transform().set_position(circle.front());
        follow(e, std::move(circle), 10.0f, true);
        // The ridge it circles.
        Object& ridge = shot.add_child("Ridge");
        ridge.transform().set_position(world({0, 0, 0}));
        prop(ridge, "Rock", Primitive::Sphere, {14, 12, 12}, {0.5f, 0.48f, 0.45f, 1}, {});
    } else {  // birds
        Object& lake = shot.add_child("Lake");
        lake.transform().set_position(world({0, 0, 6}));
        prop(lake, "Water", Primitive::Cylinder, {30, 0.1f, 18}, {0.25f, 0.5f, 0.85f, 1},
             {0, 0.06f, 0});
        for (int k = 0; k < 6; ++k) {
            // Bird index 2 is the point of the formation, and the others fall back 1.5 in z for
            // each step from it. The same offsets are used at both ends of the path, so the shape
            // holds in flight.
            const float dz = -1.5f * static_cast<float>(std::abs(k - 2));
            const float dx = 1.8f * static_cast<float>(k - 2);
            Object& b = bird(shot, "Bird " + std::to_string(k + 1), 0.9f, {0.2f, 0.2f, 0.22f, 1});
            b.transform().set_position(world({-22 + dx, 9, dz}));
            follow(b, {world({-22 + dx, 9, dz}), world({24 + dx, 13, dz + 4})}, 47.0f / t);
        }
    }
}

}  // namespace

Object& build_cut_scene(Object& parent, const CutScene& c, double seconds) {
    // The level's trigger volume for this cut-scene bears the same name, so a search by name has
    // to start from the right parent.
    Object& shot = parent.add_child(std::string("Cut-scene ") + c.row->tag);
    Object& cam = shot.add_child("Shot Camera");
    // Below the driving camera: Skip brings the driving view back over the shot.
    cam.add_component<engine::Camera>().set_depth(0.5f);
    auto& flight = cam.add_component<CutsceneCamera>();
    flight.from = c.from;
    flight.to = c.to;
    flight.look_at = c.look_at;
    // The same length drives the camera's flight and the subject's speeds; pass one value to both
    // or the subject will be out of step with the camera.
    flight.duration = seconds;
    build_subject(shot, c, seconds);
    gameplay_scene::caption(shot, std::string("Cut-scene Caption ") + c.row->tag,
                            subjects().at(c.subject).caption);
    // Hidden after the camera, subject and caption are in place, so activating this one object
    // brings up the whole shot.
    shot.set_active(false);
    return shot;
}

}  // namespace content::terrain_scene
