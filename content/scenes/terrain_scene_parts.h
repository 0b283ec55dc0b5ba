#pragma once
// The "SampleScene terrain" builder in parts (terrain_scene*.cpp): the levels'
// world and the cut-scene shots, from the level file's sections
// (content/terrain_sections.h).

#include <array>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "content/terrain_sections.h"
#include "engine/object.h"

namespace content::terrain_scene {

// The garage model the valley line runs (bus_catalogue.h), in its own paint.
inline constexpr int kTerrainBusModel = 1;

// Where a passenger steps in or out: the bus's door when it is held at `hold`,
// and the point just outside it.
engine::Vec3 door_point(const Pose& hold);
engine::Vec3 outside_door(const Pose& hold);

// terrain_scene_world.cpp: a level's root (hidden), under `levels`: the valley's
// hills and trees, the road, the fail zones, the stops with their volumes, places,
// passengers and markers, and the cut-scene volumes with their markers.
struct LevelWorld {
    engine::Object* root = nullptr;
    // Indexed by the stop's number within the level's own stops.
    std::vector<std::array<engine::Object*, 2>> passengers;
    std::vector<std::array<engine::Object*, 2>> markers;
    std::vector<engine::Object*> cutscene_markers;  // one per cut-scene, in order
    std::vector<engine::Object*> arrows;
};
// Level `index`'s world: its road, stops, cut-scene volumes and its own landscape.
LevelWorld build_level_world(engine::Object& levels, const Level& level, float road_width,
                             int index);

// A walking person: its root has the path follower (off), the animator and the
// gait; `path` starts where it stands.
engine::Object& walker(engine::Object& parent, const std::string& name,
                       std::vector<engine::Vec3> path, float speed, int look, bool boards,
                       bool hidden_until_walking);

// A cut-scene object (hidden): its subject moving in the shot, the camera's
// flight over `seconds`, and a caption.
engine::Object& build_cut_scene(engine::Object& parent, const CutScene& c, double seconds);

}  // namespace content::terrain_scene
