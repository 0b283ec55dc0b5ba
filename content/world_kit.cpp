#include "content/world_kit.h"

#include <cmath>

#include "content/scene_kit.h"
#include "engine/physics/static_box.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/bus_levels/cutscene_camera.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::RenderRole;
using engine::Vec3;

Object& make_ground(engine::Scene& scene) {
    // Tiles, not one slab: Bullet's ray tests (the wheels' suspension) lose
    // precision against a box kilometres across, and the bus would sink.
    constexpr float kTile = 250.0f;
    constexpr int kFrom = -1, kTo = 4;  // covers -250 m .. 1250 m on both axes
    Object& ground = scene.create("Ground");
    for (int x = kFrom; x <= kTo; ++x) {
        for (int z = kFrom; z <= kTo; ++z) {
            engine::make_static_box(ground, {.name = "Ground Tile",
                                             .position = {x * kTile, -0.5f, z * kTile},
                                             .size = {kTile, 1, kTile},
                                             .friction = 0.9f});
        }
    }
    const float span = (kTo - kFrom + 1) * kTile;
    const float centre = (kFrom + kTo) * 0.5f * kTile;
    prop(ground, "Grass", RenderRole::Ground, Primitive::Box, {span, 1, span},
         {0.35f, 0.6f, 0.3f, 1}, {centre, -0.5f, centre});
    return ground;
}

Object& make_road(Object& parent, const std::vector<Vec3>& centre, float width) {
    Object& road = parent.add_child("Road");
    // One shared material, so the front end's texture (lane marks) is the same on
    // every piece.
    auto asphalt = engine::Material::make("Asphalt", {0.22f, 0.22f, 0.24f, 1});
    asphalt->set_main_texture("road");
    for (std::size_t i = 0; i + 1 < centre.size(); ++i) {
        const Vec3 a = centre[i];
        const Vec3 b = centre[i + 1];
        const Vec3 d = b - a;
        const float len = d.length();
        if (len < 0.01f) continue;
        const float yaw = engine::rad_to_deg(std::atan2(d.x, d.z));
        // Pieces overlap by half a width so bends have no gaps.
        Object& piece = prop(road, "Road " + std::to_string(i), RenderRole::Road, Primitive::Box,
                             {width, 0.05f, len + width * 0.5f}, {0.22f, 0.22f, 0.24f, 1},
                             (a + b) * 0.5f + Vec3{0, 0.03f, 0}, yaw);
        auto* r = piece.get_component<engine::Renderer>();
        r->set_material(asphalt);
        r->material()->set_texture_scale(engine::Material::kMainTexture, {1, len / width});
    }
    return road;
}

Object& make_stop_group(Object& parent) {
    Object& group = parent.add_child("Passenger Stop");
    Object& shelter = prop(group, "Shelter", RenderRole::Stop, Primitive::Box, {4, 2.6f, 1.6f},
                           {0.15f, 0.45f, 0.85f, 1}, {0, 1.3f, 0});
    prop(shelter, "Stop Sign", RenderRole::Stop, Primitive::Cylinder, {0.15f, 3.2f, 0.15f},
         {0.9f, 0.9f, 0.9f, 1}, {2.6f, 0.3f, 0});
    Object& boarding = group.add_child("Boarding Passengers");
    for (int k = 0; k < 4; ++k) {
        prop(boarding, "Boarding " + std::to_string(k), RenderRole::Pedestrian, Primitive::Capsule,
             {0.5f, 1.75f, 0.5f}, {0.9f, 0.5f, 0.2f, 1}, {-3.0f - k * 0.8f, 0.9f, -1.5f});
    }
    boarding.set_active(false);
    Object& waiting = group.add_child("Waiting Passengers");
    for (int k = 0; k < 4; ++k) {
        prop(waiting, "Waiting " + std::to_string(k), RenderRole::Pedestrian, Primitive::Capsule,
             {0.5f, 1.75f, 0.5f}, {0.8f, 0.3f + 0.1f * k, 0.4f, 1},
             {-1.2f + k * 0.8f, 0.9f, -1.4f});
    }
    waiting.set_active(false);
    return group;
}

void make_toll_plaza_props(Object& parent, const Volume& plaza) {
    Object& booths = marker(parent, "Toll Booths", plaza.pose);
    const float half = plaza.size.x * 0.5f + 1.0f;
    for (float side : {-1.0f, 1.0f}) {
        prop(booths, "Booth", RenderRole::TollPlaza, Primitive::Box, {2, 3, 3},
             {0.85f, 0.75f, 0.2f, 1}, {side * half, 1.5f, 0});
    }
    prop(booths, "Canopy", RenderRole::TollPlaza, Primitive::Box, {plaza.size.x + 6, 0.5f, 4},
         {0.9f, 0.85f, 0.3f, 1}, {0, 5.5f, 0});
    prop(booths, "Barrier", RenderRole::Signal, Primitive::Box, {plaza.size.x * 0.5f, 0.15f, 0.15f},
         {0.9f, 0.1f, 0.1f, 1}, {-half * 0.5f, 1.1f, 0});
}

void make_finish_props(Object& parent, const Volume& finish) {
    Object& arch = marker(parent, "Finish Arch", finish.pose);
    const float half = finish.size.x * 0.5f + 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        prop(arch, "Post", RenderRole::Marker, Primitive::Cylinder, {0.5f, 6, 0.5f},
             {0.95f, 0.95f, 0.95f, 1}, {side * half, 3, 0});
    }
    prop(arch, "Banner", RenderRole::Marker, Primitive::Box, {finish.size.x + 1, 1.2f, 0.3f},
         {0.1f, 0.75f, 0.25f, 1}, {0, 6, 0});
}

Object& marker(Object& parent, const std::string& name, const Pose& pose) {
    Object& m = parent.add_child(name);
    place(m, pose);
    return m;
}

Object& make_intro_camera(Object& parent) {
    Object& intro = parent.add_child("Level Intro");
    // Below the level camera: once its flight ends (or the level camera is on),
    // the level's own view wins although the introduction stays shown.
    intro.add_component<engine::Camera>().set_depth(0.4f);
    auto& flight = intro.add_component<CutsceneCamera>();
    flight.from = {-40, 45, -40};
    flight.to = {-12, 9, -18};
    flight.look_at = {2.5f, 1, 20};
    flight.duration = 10.0;
    intro.set_active(false);
    return intro;
}

}  // namespace content
