#include "content/world_kit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/city/city.h"
#include "content/city/road_line.h"
#include "content/city/road_mesh.h"
#include "content/scene_kit.h"
#include "content/shapes/shape_names.h"
#include "content/shapes/shapes.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/static_box.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/bus_levels/cutscene_camera.h"
#include "game/common/walker.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec3;

namespace {

// Tiles no longer than make_static_box keeps precise, on the square every level
// stood on: -375 m .. 1125 m along x and z, three tiles each way.
constexpr float kTile = 500.0f;
constexpr float kFirstEdge = -375.0f;

// Tile numbers along one axis (tile k spans kFirstEdge + k * kTile .. + kTile).
struct TileSpan {
    int from = 0;
    int to = 2;
    void cover(float at) {
        const float lo = at - kGroundMargin;
        const float hi = at + kGroundMargin;
        from = std::min(from, static_cast<int>(std::floor((lo - kFirstEdge) / kTile)));
        to = std::max(to, static_cast<int>(std::ceil((hi - kFirstEdge) / kTile)) - 1);
    }
    float centre_of(int k) const { return kFirstEdge + (static_cast<float>(k) + 0.5f) * kTile; }
    float span() const { return static_cast<float>(to - from + 1) * kTile; }
    float centre() const { return (centre_of(from) + centre_of(to)) * 0.5f; }
};

}  // namespace

Object& make_ground(engine::Scene& scene, const std::vector<LevelLayout>& levels) {
    TileSpan xs;
    TileSpan zs;
    for (const LevelLayout& level : levels) {
        for (const auto* line : {&level.road, &level.route}) {
            for (const Vec3& p : *line) {
                xs.cover(p.x);
                zs.cover(p.z);
            }
        }
    }
    Object& ground = scene.create("Ground");
    for (int x = xs.from; x <= xs.to; ++x) {
        for (int z = zs.from; z <= zs.to; ++z) {
            engine::make_static_box(ground, {.name = "Ground Tile",
                                             .position = {xs.centre_of(x), -0.5f, zs.centre_of(z)},
                                             .size = {kTile, 1, kTile},
                                             .friction = 0.9f});
        }
    }
    prop(ground, "Grass", Primitive::Box, {xs.span(), 1, zs.span()}, {0.35f, 0.6f, 0.3f, 1},
         {xs.centre(), -0.5f, zs.centre()}, 0, "grass");
    return ground;
}

Object& make_road(Object& parent, const std::vector<Vec3>& centre, float width) {
    const RoadLine line(centre);
    Object& road = parent.add_child("Road");
    // One ribbon for the whole road: bends join without seams, and the markings run
    // on through them. A material of its own, so a scene can scroll its texture.
    auto& look = road.add_component<engine::Renderer>();
    look.material()->set_color({0.23f, 0.23f, 0.25f, 1});
    look.material()->set_main_texture("asphalt");
    engine::PartList parts(1);
    parts[0].primitive = Primitive::Mesh;
    parts[0].mesh = ribbon(line, -width / 2, width / 2, 0.03f);
    parts[0].color = look.material()->color();
    parts[0].surface = engine::Surface::Asphalt;
    parts[0].detail = width / 2;
    look.set_parts(std::make_shared<const engine::PartList>(std::move(parts)));
    // The pavements and kerbs either side.
    engine::PartList sides;
    for (const int side : {1, -1}) {
        engine::ShapePart& p = sides.emplace_back();
        p.primitive = Primitive::Mesh;
        p.mesh = pavement(line, side, width / 2, width / 2 + kPavementWidth, kKerbHeight);
        p.color = {0.7f, 0.69f, 0.66f, 1};
        p.surface = engine::Surface::Paving;
    }
    road.add_child("Pavements")
        .add_component<engine::Renderer>()
        .set_parts(std::make_shared<const engine::PartList>(std::move(sides)));
    return road;
}

Object& make_stop_group(Object& parent) {
    // The group faces along the road with the road on its left (-x): the shelter
    // opens toward the kerb, and the passengers wait between the two.
    Object& group = parent.add_child("Passenger Stop");
    Object& shelter = prop(group, "Shelter", shape::kShelter, {4, 2.6f, 1.7f}, Color::white(),
                           {0.6f, kKerbHeight + 1.3f, 0}, -90);
    prop(shelter, "Stop Sign", shape::kStopSign, {0.55f, 3.0f, 0.12f}, Color::white(),
         {-2.6f, 0.2f, 2.0f}, 0);
    const engine::Color clothes[] = {{0.85f, 0.3f, 0.25f, 1},
                                     {0.25f, 0.55f, 0.85f, 1},
                                     {0.3f, 0.7f, 0.4f, 1},
                                     {0.9f, 0.75f, 0.25f, 1}};
    Object& boarding = group.add_child("Boarding Passengers");
    for (int k = 0; k < kStopBoardingPassengers; ++k) {
        Object& p = person(boarding, "Boarding " + std::to_string(k + 1), clothes[k],
                           {-1.0f, kKerbHeight, -1.5f + static_cast<float>(k) * 0.9f}, -90);
        auto& walk = p.add_component<kit::Walker>();
        walk.goal = kit::Walker::Goal::ToDoor;
        // One after the other, all aboard before the door closes (9 s).
        // The one nearest the door (+z, where the bus's front door stops) goes first.
        walk.delay = 0.4f + 1.1f * static_cast<float>(kStopBoardingPassengers - 1 - k);
        walk.speed = 1.5f;
    }
    boarding.set_active(false);
    Object& waiting = group.add_child("Waiting Passengers");
    for (int k = 0; k < 4; ++k) {
        person(waiting, "Waiting " + std::to_string(k + 1), clothes[k],
               {-1.0f, kKerbHeight, -1.5f + static_cast<float>(k) * 0.9f},
               -90 + 25.0f * static_cast<float>(k % 2));
    }
    waiting.set_active(false);
    return group;
}

Object& make_leaving_passengers(Object& parent, int count) {
    Object& group = parent.add_child("Leaving Passengers");
    const engine::Color clothes[] = {{0.55f, 0.35f, 0.7f, 1},
                                     {0.9f, 0.55f, 0.2f, 1},
                                     {0.2f, 0.6f, 0.6f, 1},
                                     {0.8f, 0.8f, 0.78f, 1}};
    for (int k = 0; k < count; ++k) {
        const float z = 6.0f + 1.5f * static_cast<float>(k);
        Object& p = person(group, "Leaving " + std::to_string(k + 1), clothes[k % 4],
                           {1.0f, kKerbHeight, z}, 0);
        auto& walk = p.add_component<kit::Walker>();
        walk.goal = kit::Walker::Goal::FromDoor;
        walk.path = {{0.3f, kKerbHeight, z}, {1.2f, kKerbHeight, z + 30}};
        walk.delay = 0.5f + 1.2f * static_cast<float>(k);
    }
    group.set_active(false);
    return group;
}

void make_toll_plaza_props(Object& parent, const Volume& plaza, const RoadLine& road,
                           float road_width) {
    // Across the road at the plaza, centred on the road (the plaza's volume is in the
    // bus's lane), so the islands stand between the lanes and at the kerbs.
    const RoadLine::Spot at = road.nearest(plaza.pose.position);
    Object& booths = marker(parent, "Toll Booths", {at.point, RoadLine::yaw_of(at.heading)});
    constexpr float kHeight = 6.2f, kDepth = 8.0f;
    const Vec3 size{road_width + 2.6f, kHeight, kDepth};
    Object& look = prop(booths, "Toll Plaza", shape::kTollPlaza, size, engine::Color::white(),
                        {0, kHeight / 2, 0});
    // The islands and booths are solid; the lanes between them, where the plaza's
    // volume is, stay open.
    for (const SolidBox& box : toll_plaza_islands(size)) {
        look.add_child("Toll Island")
            .add_component<engine::BoxCollider>(
                engine::BoxColliderDef{.size = box.size, .centre = box.centre, .friction = 0.6f});
    }
    // The canopy stands clear of the tallest bus, but a chase camera's eye over the
    // roof would pass through it.
    camera_blocker(look, "Toll Canopy", toll_plaza_canopy(size));
}

void camera_blocker(Object& parent, const std::string& name, const SolidBox& box) {
    parent.add_child(name).add_component<engine::BoxCollider>(
        engine::BoxColliderDef{.size = box.size, .centre = box.centre, .camera_only = true});
}

Object& make_checkpoint_arch(Object& parent, const std::string& name, float width, float ground) {
    constexpr engine::Color kGateYellow{1, 0.82f, 0.1f, 1};
    Object& arch = parent.add_child(name);
    const float half = width / 2 + 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        prop(arch, "Post", engine::Primitive::Cylinder, {0.4f, 5.0f, 0.4f}, kGateYellow,
             {side * half, ground + 2.5f, 0});
    }
    prop(arch, "Banner", engine::Primitive::Box, {width + 1.4f, 0.6f, 0.2f}, kGateYellow,
         {0, ground + 5.0f, 0});
    return arch;
}

void make_finish_props(Object& parent, const Volume& finish) {
    // A gate standing on the road over the finish, and a chequered line under it.
    Object& arch = marker(parent, "Finish Arch", finish.pose);
    const float ground = -finish.pose.position.y;
    const float half = finish.size.x * 0.5f + 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        prop(arch, "Post", Primitive::Cylinder, {0.45f, 6.5f, 0.45f}, {0.95f, 0.95f, 0.95f, 1},
             {side * half, ground + 3.25f, 0});
    }
    prop(arch, "Banner", Primitive::Box, {finish.size.x + 1.5f, 1.2f, 0.3f}, {0.1f, 0.6f, 0.25f, 1},
         {0, ground + 6.0f, 0}, 0, "stripes");
    prop(arch, "Finish Line", Primitive::Box, {finish.size.x, 0.02f, 1.2f}, {0.1f, 0.1f, 0.1f, 1},
         {0, ground + 0.045f, 0}, 0, "stripes");
}

Object& person(Object& parent, const std::string& name, Color clothes, Vec3 feet, float yaw) {
    constexpr Vec3 kSize{0.5f, 1.72f, 0.34f};
    Object& p =
        prop(parent, name, shape::kPerson, kSize, clothes, feet + Vec3{0, kSize.y / 2, 0}, yaw);
    p.add_component<engine::Animator>();
    return p;
}

Object& marker(Object& parent, const std::string& name, const Pose& pose) {
    Object& m = parent.add_child(name);
    place(m, pose);
    return m;
}

Object& make_tree(Object& parent, const std::string& name, engine::Vec3 feet, engine::Vec3 size,
                  engine::Color leaf) {
    Object& tree =
        prop(parent, name, shape::kTree, size, leaf, feet + engine::Vec3{0, size.y / 2, 0});
    camera_blocker(tree, "Crown", tree_crown(size));
    return tree;
}

Object& make_house_block(Object& parent, const std::string& name, engine::Vec3 at,
                         engine::Vec3 size, engine::Color wall, engine::Color roof,
                         float roof_thickness) {
    Object& b = parent.add_child(name);
    b.transform().set_local_position(at);
    prop(b, "Walls", engine::Primitive::Box, size, wall, {0, size.y / 2, 0});
    prop(b, "Roof", engine::Primitive::Box, {size.x + 0.8f, roof_thickness, size.z + 0.8f}, roof,
         {0, size.y + roof_thickness / 2, 0});
    return b;
}

Object& make_fail_zone(Object& parent, const std::string& name, const std::string& tag,
                       const Volume& zone, const RoughGround& ground) {
    Object& z = trigger(parent, name, tag, zone);
    const float floor = -zone.size.y / 2;
    int k = 0;
    for (float s = -zone.size.z / 2 + 4.0f; s < zone.size.z / 2; s += ground.spacing, ++k) {
        if (ground.stones && k % 2 == 0) {
            prop(z, "Stone", engine::Primitive::Sphere, {1.2f, 0.7f, 1.0f}, {0.5f, 0.48f, 0.44f, 1},
                 {0.8f, floor + 0.3f, s});
        } else {
            prop(z, "Bush", engine::Primitive::Sphere, ground.bush, ground.leaf,
                 {0, floor + 0.5f, s}, 0, ground.surface);
        }
    }
    return z;
}

Object& make_intro_camera(Object& parent) {
    Object& intro = parent.add_child("Level Intro");
    // Below the level camera: once its flight ends (or the level camera is on),
    // the level's own view wins although the introduction stays shown.
    intro.add_component<engine::Camera>().set_depth(0.4f);
    auto& flight = intro.add_component<CutsceneCamera>();
    // Down the road from behind its start, ending over the road behind the bus, clear
    // of the buildings either side.
    flight.from = {-24, 45, -80};
    flight.to = {-2, 9, -26};
    flight.look_at = {2.5f, 1, 20};
    flight.duration = 10.0;
    intro.set_active(false);
    return intro;
}

}  // namespace content
