// The "MOde_Raxo" levels' world. Map of this file:
//   1. small shapes: people, trees, the lion, signs, cameras and captions
//   2. a level's root: road, roadside, stop, finish, fail zones, checkpoints,
//      traffic
//   3. the scenes that Gameplay and its trigger handler show: the lion crossing,
//      the children's crossing, the boarding views, the camp, the farm gate

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "content/bus_model.h"
#include "content/city/city.h"
#include "content/fail_zones.h"
#include "content/scene_kit.h"
#include "content/scenes/gameplay_scene_parts.h"
#include "content/shapes/shape_names.h"
#include "content/world_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/second_campaign/door_walk.h"
#include "vehicle/waypoint_follower.h"

namespace content::gameplay_scene {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec3;

// --- 1. small shapes ------------------------------------------------------------------

namespace {

constexpr Color kDarkGreen{0.16f, 0.4f, 0.14f, 1};
constexpr Color kTrunk{0.4f, 0.27f, 0.14f, 1};
constexpr std::array<Color, 6> kShirts{{{0.9f, 0.2f, 0.2f, 1},
                                        {0.2f, 0.5f, 0.95f, 1},
                                        {0.2f, 0.75f, 0.3f, 1},
                                        {0.95f, 0.55f, 0.1f, 1},
                                        {0.65f, 0.3f, 0.8f, 1},
                                        {0.95f, 0.85f, 0.2f, 1}}};

// Colours repeat after six, so k = 6 gives the first again. Callers that use the same k for two
// figures rely on getting the same shirt.
Color shirt(int k) {
    return kShirts[static_cast<std::size_t>(k) % kShirts.size()];
}

Object& hidden(Object& o) {
    o.set_active(false);
    return o;
}

void tree(Object& parent, const std::string& name, Vec3 at, bool acacia) {
    // An acacia: a flat, wide crown on a tall trunk.
    make_tree(parent, name, at, acacia ? Vec3{6.5f, 5.1f, 6.5f} : Vec3{3.6f, 6.1f, 3.6f},
              acacia ? Color{0.35f, 0.5f, 0.18f, 1} : kDarkGreen);
}

// A lion facing +z, `s` its size (1 for a grown lion), its feet at the origin.
Object& lion(Object& parent, const std::string& name, float s) {
    // The returned object stays at ground level and the figure is a raised child, so a path for
    // the lion uses y = 0. A person is built the other way round and needs a raised path.
    Object& l = parent.add_child(name);
    const Vec3 size = Vec3{1.4f, 2.0f, 4.2f} * s;
    prop(l, name + " Figure", shape::kLion, size, Color::white(), {0, size.y / 2, 0});
    return l;
}

// A walker along `path` (world points), started each time its object is shown.
void walk(Object& walker, std::vector<Vec3> path, float speed) {
    // Looping is off, so the walker stays at the last point instead of starting over. The points
    // must already be in world space; callers convert them from their scene's frame first.
    auto& follower = walker.add_component<vehicle::WaypointFollower>();
    follower.set_path(std::move(path));
    follower.set_speed(speed);
    follower.set_loop(false);
}

// A road sign on a pole: a square plate of `plate` colour with a mark.
void sign(Object& parent, const std::string& name, Vec3 at, float yaw, Color plate, Color mark) {
    // The plate spans 2.44 to 3.4 m, so its middle, 2.92 m, is the height of the mark. The post is
    // 0.1 m deep, and the mark sits on its +z face; a yaw of 180 turns that face toward -z, the
    // side the bus comes from.
    Object& s = parent.add_child(name);
    s.transform().set_local_position(at);
    s.transform().set_local_rotation(engine::Quat::euler(0, yaw, 0));
    // The post's plate (0.96 m high) tops out at 3.4 m; the mark on its face.
    prop(s, "Sign Post", shape::kSignPost, {1.2f, 3.4f, 0.1f}, plate, {0, 1.7f, 0});
    prop(s, "Mark", Primitive::Box, {0.42f, 0.42f, 0.02f}, mark, {0, 2.92f, 0.06f});
}

// A building of the country: walls `size` high with their windows and doors, a
// pitched roof over them (a barn's when `roof` is dark slate, else tiles).
Object& building(Object& parent, const std::string& name, Vec3 at, Vec3 size, Color wall,
                 Color roof) {
    Object& b = parent.add_child(name);
    b.transform().set_local_position(at);
    const bool barn = roof.r < 0.35f && roof.g < 0.35f;
    const Vec3 whole{size.x, size.y * 1.6f, size.z};
    // The recipes' ridge runs along z: along the building's longer side.
    const bool along_x = size.x > size.z;
    prop(b, "House", barn ? shape::kBarn : shape::kHouse,
         along_x ? Vec3{whole.z, whole.y, whole.x} : whole, wall, {0, whole.y / 2, 0},
         along_x ? 90.0f : 0.0f);
    prop(b, "Door", Primitive::Box, {1.4f, 2.2f, 0.1f}, {0.35f, 0.22f, 0.12f, 1},
         {0, 1.1f, -size.z / 2 - 0.05f});
    return b;
}

}  // namespace

// The object returned is the figure itself, centred at half its height: 0.575 m above `at` for a
// child, 0.86 m for a grown-up. Whoever moves it must keep that height in the path, or the figure
// sinks into the ground.
Object& person(Object& parent, const std::string& name, Vec3 at, Color shirt_colour, bool child) {
    const Vec3 size = child ? Vec3{0.36f, 1.15f, 0.25f} : Vec3{0.5f, 1.72f, 0.34f};
    Object& p = prop(parent, name, shape::kPerson, size, shirt_colour, at + Vec3{0, size.y / 2, 0});
    p.add_component<engine::Animator>();
    return p;
}

Object& door_walker(Object& parent, const std::string& name, std::vector<Vec3> path,
                    Color shirt_colour, bool child, bool boards, float seconds) {
    Object& w = parent.add_child(name);
    float metres = 0;
    for (std::size_t i = 1; i < path.size(); ++i) metres += (path[i] - path[i - 1]).length();
    w.transform().set_local_position(path.front());
    w.add_component<vehicle::WaypointFollower>();
    auto& walk = w.add_component<DoorWalk>();
    walk.path = std::move(path);
    walk.speed = std::max(0.8f, metres / seconds);
    walk.boards = boards;
    walk.figure = &person(w, name + " Figure", {}, shirt_colour, child);
    return w;
}

// The direction is target minus `at`, so the two points must differ. Both are local, which lets
// the view turn with its parent when the scene is placed at another pose.
Object& view_camera(Object& parent, const std::string& name, Vec3 at, Vec3 target, float depth) {
    Object& cam = parent.add_child(name);
    cam.transform().set_local_position(at);
    cam.transform().set_local_rotation(engine::Quat::look_rotation(target - at));
    cam.add_component<engine::Camera>().set_depth(depth);
    return cam;
}

Object& caption(Object& parent, const std::string& name, const std::string& words) {
    Object& c = parent.add_child(name);
    // Having its own canvas ties the caption to the parent's visibility: hiding the scene hides
    // the words with it, and no other code has to clear them.
    c.add_component<engine::Canvas>().set_sort_order(1);
    auto& rect = c.add_component<engine::UiRect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    Object& strip = panel(c, name + " Strip", Place::top(760, 64, 150), palette::notice);
    text(strip, name + " Text", words, Place::fill(), 30);
    return c;
}

// --- 2. a level's root --------------------------------------------------------------------

namespace {

// All the scene views below share this depth, so depth alone doesn't rank two of them if both are
// shown at once.
constexpr float kSceneViewDepth = 2.0f;

// Each level its own country around its destination: the school run over the
// river, the safari road through the savanna to the camp, the village, the farm
// road through its fields, the children's crossing in the woods by the park.
Landscape landscape_of(const std::string& destination) {
    static const std::map<std::string, Landscape, std::less<>> kByDestination{
        {"school", Landscape::Riverside},
        {"camp", Landscape::Savanna},
        {"village", Landscape::Village},
        {"farm", Landscape::Farmland},
        {"park", Landscape::Woods}};
    const auto it = kByDestination.find(destination);
    return it == kByDestination.end() ? Landscape::Farmland : it->second;
}

// Bushes down the middle of a fail zone: the rough ground beside the road.
void fail_zone(Object& root, const std::string& name, const Volume& zone,
               const std::vector<Vec3>& road) {
    Object& z = make_fail_zone(root, name, "fail", zone,
                               {.spacing = 9.0f,
                                .bush = {2.4f, 1.5f, 2.4f},
                                .leaf = {0.22f, 0.45f, 0.16f, 1},
                                .surface = "foliage",
                                .stones = false});
    mark_fail_zone_edge(z, zone, road);
}

// A checkpoint volume tagged "chek": child 0 the arch as first seen, 1 the pass
// effect (green lamps on its posts' tops and a green line across the road, with
// its chime: nothing across the chase camera's view), 2 the marker floating over
// the road, hidden once passed.
void checkpoint(Object& parent, const std::string& name, const Volume& volume) {
    Object& trig = trigger(parent, name, "chek", volume);
    const float ground = -volume.size.y / 2;
    make_checkpoint_arch(trig, "Checkpoint Arch", volume.size.x, ground);
    constexpr Color kPassed{0.3f, 1, 0.4f, 1};
    Object& effect = hidden(trig.add_child("Pass Effect"));
    for (const float side : {-1.0f, 1.0f}) {
        prop(effect, "Lamp", Primitive::Sphere, {0.9f, 0.9f, 0.9f}, kPassed,
             {side * (volume.size.x / 2 + 0.5f), ground + 5.3f, 0});
        prop(effect, "Post", Primitive::Cylinder, {0.42f, 5.0f, 0.42f}, kPassed,
             {side * (volume.size.x / 2 + 0.5f), ground + 2.5f, 0});
    }
    prop(effect, "Line", Primitive::Box, {volume.size.x, 0.04f, 0.8f}, kPassed,
         {0, ground + 0.06f, 0});
    auto& chime = effect.add_component<engine::AudioSource>();
    chime.set_clip(engine::AudioClip::make("beep", 0.4));
    chime.set_play_on_enable(true);
    prop(trig, "Floating Marker", Primitive::Sphere, {1.2f, 1.2f, 1.2f}, {1, 0.5f, 0.1f, 1},
         {0, ground + 7.0f, 0});
}

Object& parking_marker(Object& parent, const Pose& finish) {
    Object& p = marker(parent, "Parking", finish);
    const Color white{0.95f, 0.95f, 0.95f, 1};
    for (float side : {-1.0f, 1.0f}) {
        prop(p, "Bay Line", Primitive::Box, {0.25f, 0.04f, 14.0f}, white, {side * 3.0f, 0.06f, 0});
    }
    prop(p, "Bay End", Primitive::Box, {6.25f, 0.04f, 0.25f}, white, {0, 0.06f, 7.0f});
    sign(p, "Parking Sign", {4.6f, 0, 6.5f}, 180, {0.15f, 0.35f, 0.85f, 1}, white);
    return p;
}

// Behind the crossing, as the lion's view sees it past the lions: acacias on the
// far side, a rock outcrop and a termite mound, all beyond the road's edge and
// past the end of the lions' walk.
void lion_country(Object& at, float road_width) {
    const float edge = road_width / 2;
    const Vec3 acacias[] = {
        {edge + 10, 0, 9}, {edge + 17, 0, 17}, {edge + 5, 0, 26}, {edge + 24, 0, 5}};
    int n = 0;
    for (const Vec3& p : acacias) tree(at, "Crossing Acacia " + std::to_string(++n), p, true);
    prop(at, "Crossing Rocks", Primitive::Sphere, {7, 4, 5}, {0.6f, 0.52f, 0.44f, 1},
         {edge + 16, 0.8f, -3});
    prop(at, "Crossing Rock", Primitive::Sphere, {3, 2.2f, 2.6f}, {0.55f, 0.48f, 0.4f, 1},
         {edge + 12, 0.5f, -5});
    prop(at, "Termite Mound", Primitive::Capsule, {1.2f, 2.6f, 1.2f}, {0.66f, 0.46f, 0.28f, 1},
         {edge + 7, 1.0f, 14});
}

void destination_school(Object& d) {
    Object& school = building(d, "School", {18, 0, 4}, {12, 7, 24}, {0.93f, 0.88f, 0.72f, 1},
                              {0.7f, 0.18f, 0.14f, 1});
    school.transform().set_local_rotation(engine::Quat::euler(0, -90, 0));
    prop(d, "Flagpole", Primitive::Cylinder, {0.15f, 9, 0.15f}, {0.8f, 0.8f, 0.8f, 1},
         {9, 4.5f, -10});
    prop(d, "Flag", Primitive::Box, {0.05f, 1.0f, 1.6f}, {0.2f, 0.4f, 0.9f, 1}, {9, 8.4f, -9.1f});
    prop(d, "Schoolyard", Primitive::Box, {10, 0.05f, 16}, {0.6f, 0.6f, 0.62f, 1}, {9, 0.03f, 4}, 0,
         "paving");
    // The yard's railings toward the road, open at its gate, and trees behind.
    for (const float z : {-2.5f, 10.5f}) {
        prop(d, "Yard Railing", Primitive::Box, {0.08f, 1.1f, 5.0f}, {0.2f, 0.35f, 0.25f, 1},
             {4.1f, 0.55f, z});
    }
    for (int k = 0; k < 4; ++k) {
        tree(d, "School Tree " + std::to_string(k + 1),
             {29.0f + 2.0f * static_cast<float>(k % 2), 0, -8.0f + 7.0f * static_cast<float>(k)},
             false);
    }
}

void destination_camp(Object& d) {
    for (int k = 0; k < 4; ++k) {
        const int row = k / 2;  // two tents a row
        const Vec3 at{12.0f + 5.0f * static_cast<float>(k % 2), 0,
                      2.0f + 6.0f * static_cast<float>(row)};
        Object& tent = d.add_child("Tent " + std::to_string(k + 1));
        tent.transform().set_local_position(at);
        const Color c = k % 2 ? Color{0.2f, 0.55f, 0.3f, 1} : Color{0.9f, 0.5f, 0.15f, 1};
        prop(tent, "Canvas", Primitive::Cylinder, {3, 1.8f, 3}, c, {0, 0.9f, 0});
        prop(tent, "Top", Primitive::Sphere, {3, 1.6f, 3}, c, {0, 1.8f, 0});
    }
    Object& fire = d.add_child("Campfire");
    fire.transform().set_local_position({16, 0, 14});
    for (float yaw : {0.0f, 60.0f, 120.0f}) {
        prop(fire, "Log", Primitive::Box, {0.3f, 0.3f, 1.6f}, kTrunk, {0, 0.2f, 0}, yaw);
    }
    prop(fire, "Flames", Primitive::Sphere, {0.9f, 1.3f, 0.9f}, {1, 0.55f, 0.1f, 1}, {0, 0.8f, 0});
}

void destination_village(Object& d) {
    const std::array<Color, 3> walls{
        {{0.9f, 0.8f, 0.6f, 1}, {0.8f, 0.85f, 0.9f, 1}, {0.95f, 0.7f, 0.6f, 1}}};
    for (int k = 0; k < 3; ++k) {
        building(d, "House " + std::to_string(k + 1),
                 {14, 0, -8.0f + 10.0f * static_cast<float>(k)}, {6, 4, 6},
                 walls[static_cast<std::size_t>(k)], {0.45f, 0.2f, 0.12f, 1});
    }
}

void destination_farm(Object& d) {
    building(d, "Barn", {17, 0, 4}, {10, 7, 14}, {0.72f, 0.16f, 0.12f, 1}, {0.3f, 0.3f, 0.32f, 1});
    prop(d, "Silo", Primitive::Cylinder, {4, 11, 4}, {0.7f, 0.72f, 0.75f, 1}, {17, 5.5f, -8});
    for (int k = 0; k < 3; ++k) {
        prop(d, "Hay Bale", Primitive::Cylinder, {1.6f, 1.2f, 1.6f}, {0.9f, 0.78f, 0.35f, 1},
             {10.0f + 2.0f * static_cast<float>(k), 0.6f, 14});
    }
    for (int k = 0; k < 2; ++k) {
        Object& cow = d.add_child("Cow " + std::to_string(k + 1));
        cow.transform().set_local_position({24.0f, 0, 10.0f + 5.0f * static_cast<float>(k)});
        prop(cow, "Body", Primitive::Box, {1.0f, 1.0f, 2.0f}, {0.95f, 0.95f, 0.95f, 1},
             {0, 1.2f, 0});
        prop(cow, "Spot", Primitive::Box, {1.02f, 0.5f, 0.6f}, {0.1f, 0.1f, 0.1f, 1},
             {0, 1.3f, 0.2f});
        prop(cow, "Head", Primitive::Box, {0.6f, 0.6f, 0.7f}, {0.95f, 0.95f, 0.95f, 1},
             {0, 1.5f, 1.3f});
        for (float x : {-0.35f, 0.35f})
            for (float z : {-0.7f, 0.7f})
                prop(cow, "Leg", Primitive::Cylinder, {0.2f, 0.8f, 0.2f}, {0.95f, 0.95f, 0.95f, 1},
                     {x, 0.4f, z});
    }
}

void destination_park(Object& d) {
    prop(d, "Pond", Primitive::Cylinder, {10, 0.1f, 7}, {0.25f, 0.5f, 0.85f, 1}, {18, 0.05f, 6});
    for (int k = 0; k < 4; ++k) {
        tree(d, "Park Tree " + std::to_string(k + 1),
             {12.0f + 8.0f * static_cast<float>(k % 2), 0, -6.0f + 6.0f * static_cast<float>(k)},
             false);
    }
    prop(d, "Bench", shape::kBench, {2.2f, 0.9f, 0.6f}, kTrunk, {9, 0.45f, 12});
}

void destination(Object& parent, const std::string& kind, const Pose& finish) {
    Object& d = marker(parent, "Destination", finish);
    if (kind == "school") {
        destination_school(d);
    } else if (kind == "camp") {
        destination_camp(d);
    } else if (kind == "village") {
        destination_village(d);
    } else if (kind == "farm") {
        destination_farm(d);
    } else {
        destination_park(d);
    }
}

// A passenger stop beside the road: its shelter, the people waiting and the
// people boarding (hidden), who walk from where they waited to the door of the
// bus held at `hold` and go in; children at the school run.
void passenger_stop(Object& root, const Pose& group_pose, const Pose& hold, bool children,
                    LevelWorld& out) {
    Object& group = marker(root, "Bus Stop", group_pose);
    // Open toward the people waiting and the road (-z).
    prop(group, "Shelter", shape::kShelter, {4, 2.6f, 1.6f}, Color::white(), {0, 1.3f, 1.5f}, 180);
    Object& waiting = group.add_child("Waiting Passengers");
    Object& boarding = hidden(group.add_child("Boarding Passengers"));
    // The door of the held bus, on the ground, in the stop's frame: its step
    // outside, then a pace in.
    const auto in_stop = [&](Vec3 on_bus) {
        const Vec3 world = hold.position + hold.rotation().rotate(on_bus);
        Vec3 local = group_pose.rotation().conjugate().rotate(world - group_pose.position);
        local.y = 0;
        return local;
    };
    const Vec3 door = door_spot(0).centre;
    const Vec3 step = in_stop(door + Vec3{0.9f, 0, 0});
    const Vec3 in = in_stop(door + Vec3{-0.6f, 0, 0});
    for (int k = 0; k < 4; ++k) {
        const Vec3 at{-1.2f + 0.8f * static_cast<float>(k), 0, 0.2f};
        person(waiting, "Waiting " + std::to_string(k + 1), at, shirt(k), children);
        // In a line: the nearest first, the others a pace behind each other.
        const Vec3 queue = step + Vec3{1.0f * static_cast<float>(k), 0, -0.3f};
        door_walker(boarding, "Boarding " + std::to_string(k + 1), {at, queue, step, in}, shirt(k),
                    children, /*boards=*/true, 2.2f + 0.2f * static_cast<float>(k));
    }
    out.waiting = &waiting;
    out.boarding = &boarding;
}

}  // namespace

LevelWorld build_level_world(Object& levels, const Level& level, float road_width, int index) {
    const LevelLayout& l = *level.layout;
    LevelWorld out;
    Object& root = levels.add_child(l.name);
    out.root = &root;
    // The countryside along the road, kept off the stop, the rough ground and the
    // destination beside the finish.
    CountryPlan land;
    land.road = l.road;
    land.road_width = road_width;
    land.seed = static_cast<unsigned>(index) + 11;
    land.keep_clear = {l.start.position, l.finish.pose.position, l.stop_group.position};
    for (const Volume& zone : level.fail_zones) land.keep_clear.push_back(zone.pose.position);
    for (const Vec3 spot : {Vec3{14, 0, 0}, Vec3{18, 0, 12}, Vec3{18, 0, -10}, Vec3{26, 0, 4}})
        land.keep_clear.push_back(l.finish.pose.position + l.finish.pose.rotation().rotate(spot));
    land.keep_out = level.fail_zones;
    land.keep_out.push_back(l.stop);
    land.kind = landscape_of(level.destination);
    make_countryside(root, land);
    trigger(root, "Stop " + level.stop_tag, level.stop_tag, l.stop);
    if (level.stop_tag == "mid" || level.stop_tag == "mid3" || level.stop_tag == "mid4") {
        passenger_stop(root, l.stop_group, l.stop_hold, level.stop_tag == "mid", out);
    } else if (level.stop_tag == "lion") {
        Object& at = marker(root, "Wildlife Crossing", l.stop_group);
        sign(at, "Lion Sign", {road_width / 2 + 1.5f, 0, -24}, 180, {0.98f, 0.8f, 0.1f, 1},
             {0.1f, 0.1f, 0.1f, 1});
        lion_country(at, road_width);
    } else {  // mid5
        Object& at = marker(root, "Zebra Crossing", l.stop_group);
        for (int k = 0; k < 5; ++k) {
            prop(at, "Stripe", Primitive::Box, {1.0f, 0.04f, 3.0f}, {0.96f, 0.96f, 0.96f, 1},
                 {-road_width / 2 + 1.0f + 2.0f * static_cast<float>(k), 0.07f, 0});
        }
        sign(at, "School Sign", {road_width / 2 + 1.5f, 0, -20}, 180, {0.98f, 0.8f, 0.1f, 1},
             {0.9f, 0.15f, 0.1f, 1});
    }
    const std::string finish_tag = "lv" + std::to_string(index + 1);
    trigger(root, "Finish", finish_tag, l.finish);
    make_finish_props(root, l.finish);
    out.parking = &parking_marker(root, on_ground(l.finish.pose));
    destination(root, level.destination, on_ground(l.finish.pose));
    for (std::size_t k = 0; k < level.fail_zones.size(); ++k)
        fail_zone(root, "Fail Zone " + std::to_string(k + 1), level.fail_zones[k], l.road);
    Object& checkpoints = hidden(root.add_child("Checkpoints"));
    for (std::size_t k = 0; k < l.checkpoints.size(); ++k)
        checkpoint(checkpoints, "Checkpoint " + std::to_string(k + 1), l.checkpoints[k]);
    out.checkpoints = &checkpoints;
    Object& traffic = hidden(root.add_child("Traffic"));
    for (std::size_t k = 0; k < l.traffic.size(); ++k) {
        make_traffic_car(traffic, "Car " + std::to_string(k + 1), l.traffic[k],
                         static_cast<int>(k) + index);
    }
    out.traffic = &traffic;
    root.set_active(false);
    return out;
}

// --- 3. the scenes ------------------------------------------------------------------------

Object& build_lion_scene(Object& parent, const Pose& crossing) {
    Object& scene = marker(parent, "Lion Crossing", crossing);
    // The lion and its cub cross the road ahead of the held bus, left to right.
    const auto world_point = [&scene](Vec3 local) {
        return scene.transform().transform_point(local);
    };
    Object& big = lion(scene, "Lion", 1.0f);
    big.transform().set_position(world_point({-12, 0, 2}));
    walk(big, {world_point({-12, 0, 2}), world_point({12, 0, 2})}, 2.6f);
    Object& cub = lion(scene, "Lion Cub", 0.55f);
    cub.transform().set_position(world_point({-15, 0, 3.5f}));
    walk(cub, {world_point({-15, 0, 3.5f}), world_point({12, 0, 3.5f})}, 2.9f);
    // Low beside the road, between the held bus and the crossing.
    view_camera(scene, "Lion View", {-7, 2.2f, -7}, {-1, 1.2f, 2.5f}, kSceneViewDepth);
    caption(scene, "Lion Caption", "A lion is crossing the road! Wait...");
    scene.set_active(false);
    return scene;
}

Object& build_children_crossing(Object& parent, const Pose& crossing) {
    Object& scene = marker(parent, "Children Crossing", crossing);
    const auto world_point = [&scene](Vec3 local) {
        return scene.transform().transform_point(local);
    };
    for (int k = 0; k < 4; ++k) {
        const float z = -0.8f + 0.55f * static_cast<float>(k);
        const float x0 = -7.0f - 1.2f * static_cast<float>(k);
        Object& child = person(scene, "Crossing Child " + std::to_string(k + 1), {x0, 0, z},
                               shirt(k + 2), true);
        walk(child, {world_point({x0, 0.575f, z}), world_point({7, 0.575f, z})}, 3.2f);
    }
    Object& guard = scene.add_child("Crossing Guard");
    guard.transform().set_local_position({6.5f, 0, -2.0f});
    person(guard, "Guard", {}, {0.98f, 0.75f, 0.1f, 1}, false);
    prop(guard, "Lollipop Pole", Primitive::Cylinder, {0.08f, 2.2f, 0.08f}, {0.9f, 0.9f, 0.9f, 1},
         {0.4f, 1.1f, 0});
    prop(guard, "Stop Disc", Primitive::Cylinder, {0.8f, 0.06f, 0.8f}, {0.9f, 0.1f, 0.1f, 1},
         {0.4f, 2.4f, 0});
    view_camera(scene, "Crossing View", {-6, 3, -26}, {0, 1, 0}, kSceneViewDepth);
    caption(scene, "Crossing Caption", "Children are crossing - wait for them!");
    scene.set_active(false);
    return scene;
}

Object& build_boarding_view(Object& parent, const std::string& name, const Pose& stop_group,
                            const std::string& words) {
    Object& view = marker(parent, name, stop_group);
    // From behind the held bus on the door side, over the stop: the passengers
    // walk from the shelter to the door in view.
    view_camera(view, name + " Camera", {3.5f, 4.5f, -13}, {-3.5f, 0.8f, 2.5f}, kSceneViewDepth);
    caption(view, name + " Caption", words);
    view.set_active(false);
    return view;
}

std::vector<Object*> build_camp_scene(Object& parent, const Pose& finish) {
    const auto step = [&](const std::string& name, const std::string& words) -> Object& {
        Object& s = marker(parent, name, finish);
        caption(s, name + " Caption", words);
        s.set_active(false);
        return s;
    };
    Object& walk_in = step("Camp Arrival", "The children walk into the camp");
    const auto world_point = [&walk_in](Vec3 local) {
        return walk_in.transform().transform_point(local);
    };
    for (int k = 0; k < 5; ++k) {
        const Vec3 from{3.5f + 0.8f * static_cast<float>(k), 0,
                        1.0f - 1.2f * static_cast<float>(k)};
        const Vec3 to{11.0f + 1.5f * static_cast<float>(k), 0, 9.0f + 1.0f * static_cast<float>(k)};
        Object& child = person(walk_in, "Camper " + std::to_string(k + 1), from, shirt(k), true);
        walk(child, {world_point(from + Vec3{0, 0.575f, 0}), world_point(to + Vec3{0, 0.575f, 0})},
             1.0f);
    }
    view_camera(walk_in, "Camp Arrival View", {-5, 5, -18}, {9, 1, 5}, kSceneViewDepth);

    Object& fire = step("Campfire Songs", "Songs around the campfire");
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 3.14159f / 3.0f;
        person(fire, "Singer " + std::to_string(k + 1),
               {16.0f + 2.4f * std::cos(a), 0, 14.0f + 2.4f * std::sin(a)}, shirt(k), true);
    }
    // From beyond the fire, with the tents behind it.
    view_camera(fire, "Campfire View", {22, 3.5f, 21}, {15, 1, 12}, kSceneViewDepth);

    Object& goodbye = step("Camp Goodbye", "Time to drive home");
    for (int k = 0; k < 5; ++k) {
        person(goodbye, "Waving " + std::to_string(k + 1),
               {9.0f + 1.2f * static_cast<float>(k), 0, 6.0f}, shirt(k), true);
    }
    view_camera(goodbye, "Camp Goodbye View", {-22, 18, -30}, {6, 0, 6}, kSceneViewDepth);
    return {&walk_in, &fire, &goodbye};
}

std::vector<Object*> build_farm_gate(Object& parent, const Pose& start) {
    const Pose at = on_ground(start);
    const Color wood{0.55f, 0.36f, 0.18f, 1};
    const auto gate = [&](const std::string& name, bool open) -> Object& {
        Object& g = marker(parent, name, at);
        for (float side : {-1.0f, 1.0f}) {
            prop(g, "Gate Post", Primitive::Cylinder, {0.4f, 2.2f, 0.4f}, wood,
                 {side * 6.0f, 1.1f, 25});
        }
        for (float y : {0.8f, 1.5f}) {
            if (open) {
                prop(g, "Gate Bar", Primitive::Box, {0.15f, 0.15f, 5.5f}, wood, {6.3f, y, 22.2f});
            } else {
                prop(g, "Gate Bar", Primitive::Box, {11.6f, 0.15f, 0.15f}, wood, {0, y, 25});
            }
        }
        return g;
    };
    Object& closed = gate("Farm Gate Closed", false);
    Object& opened = hidden(gate("Farm Gate Open", true));
    return {&closed, &opened};
}

}  // namespace content::gameplay_scene
