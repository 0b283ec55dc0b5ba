#pragma once
// The "MOde_Raxo" builder in parts (gameplay_scene*.cpp): the level worlds, from
// the level file's sections (content/gameplay_sections.h), and the scenes that
// Gameplay and its trigger handler show and hide.

#include <string>
#include <vector>

#include "content/gameplay_sections.h"
#include "content/level_data.h"
#include "engine/object.h"
#include "engine/render/color.h"

namespace content::gameplay_scene {

// The pose moved down onto the ground (volumes and bus poses sit above it).
inline Pose on_ground(Pose pose) {
    pose.position.y = 0;
    return pose;
}

// gameplay_scene_world.cpp: a level's root (hidden), under `levels`:
//   the road and roadside, the stop volume tagged with the level's stop tag, the
//   finish volume "lv" + (index + 1) with its destination and parking marker,
//   the fail zones, the checkpoints (a hidden group), the traffic (a hidden root)
//   and, at a passenger stop, the waiting (shown) and boarding (hidden) people.
struct LevelWorld {
    engine::Object* root = nullptr;
    engine::Object* checkpoints = nullptr;
    engine::Object* parking = nullptr;
    engine::Object* traffic = nullptr;
    engine::Object* waiting = nullptr;
    engine::Object* boarding = nullptr;
};
LevelWorld build_level_world(engine::Object& levels, const Level& level, float road_width,
                             int index);

// The scenes of the Asset array, each hidden, each with its own camera (above the
// driving camera) and a caption drawn over the view.
engine::Object& build_lion_scene(engine::Object& parent, const Pose& crossing);
engine::Object& build_children_crossing(engine::Object& parent, const Pose& crossing);
engine::Object& build_boarding_view(engine::Object& parent, const std::string& name,
                                    const Pose& stop_group, const std::string& caption);
// The three steps of the camp's drop-off scene at a finish (on the ground).
std::vector<engine::Object*> build_camp_scene(engine::Object& parent, const Pose& finish);
// The farm gate across the road ahead of `start`, closed and open.
std::vector<engine::Object*> build_farm_gate(engine::Object& parent, const Pose& start);

// A canvas of its own under a world object, drawn over the level's UI while the
// object is shown, with one caption strip.
engine::Object& caption(engine::Object& parent, const std::string& name, const std::string& words);
// A camera child looking from `at` to `target` (both in the parent's frame).
engine::Object& view_camera(engine::Object& parent, const std::string& name, engine::Vec3 at,
                            engine::Vec3 target, float depth);
// A person drawn from a capsule: a child (small) or a grown-up.
engine::Object& person(engine::Object& parent, const std::string& name, engine::Vec3 at,
                       engine::Color shirt, bool child);
// A person who walks `path` (in the parent's frame, from where the parent stands
// when shown) in about `seconds`, each time it is shown; one who `boards` goes
// in at the path's end.
engine::Object& door_walker(engine::Object& parent, const std::string& name,
                            std::vector<engine::Vec3> path, engine::Color shirt, bool child,
                            bool boards, float seconds);

}  // namespace content::gameplay_scene
