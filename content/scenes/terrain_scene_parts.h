#pragma once
// The "SampleScene terrain" builder in parts (terrain_scene*.cpp): the level
// file's own section of each level, the levels' world and the cut-scene shots.
//
// A level's section in content/levels/gameplay2.json:
//   "stops":      [{"tag", "hold": pose, "volume": volume, "place": pose, "look",
//                   "passengers": [[x, z], [x, z]]}]   in the order they are driven
//   "cutscenes":  [{"tag", "volume", "subject", "subject_at": pose,
//                   "shot": {"from", "to", "look_at"}}]
//   "fail_zones": [volume...]   off the road, tagged "failed"
//   "hills":      [[x, z, radius, height]...]   "trees": [[x, z]...]
//   "intro":      {"from", "to", "look_at"}   level 0 only: its 30 s flight
//   "arrows":     [pose, pose]   the level of "9levelp1" only: arrow[0], arrow[1]
// The stop tags say, through Player_2's table, which stop each is (its pose, its
// passengers and markers are numbered by it) and what kind: every tag of the
// table in exactly one stop, in the level the table names; the six cut-scene tags
// once each.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "engine/object.h"
#include "game/second_campaign/player_2.h"

namespace content::terrain_scene {

// The garage model the valley line runs (bus_catalogue.h), in its own paint.
inline constexpr int kTerrainBusModel = 1;

struct Stop {
    const Player_2::Stop* row = nullptr;  // its row of the handler's table
    int index = 0;                        // stop k: pose k, passengers 2k and 2k + 1
    Pose hold;
    Volume volume;
    Pose place;
    std::string look;  // shelter, cottage, school, farmhouse, market, chapel
    std::array<engine::Vec3, 2> passengers{};
    bool boards() const;
};

struct CutScene {
    const Player_2::CutScene* row = nullptr;
    Volume volume;
    std::string subject;  // deer, balloon, tractor, sheep, eagle, birds
    Pose subject_at;
    engine::Vec3 from{}, to{}, look_at{};
};

struct Hill {
    engine::Vec3 centre{};  // on the ground
    float radius = 0;
    float height = 0;
};

struct Flight {
    engine::Vec3 from{}, to{}, look_at{};
};

struct Level {
    const LevelLayout* layout = nullptr;
    std::vector<Stop> stops;
    std::vector<CutScene> cutscenes;
    std::vector<Volume> fail_zones;
    std::vector<Hill> hills;
    std::vector<engine::Vec3> trees;
    std::optional<Flight> intro;
    std::vector<Pose> arrows;
};

// Reads and checks every level's section; throws naming the first field or tag
// that is wrong.
std::vector<Level> read_levels(const ModeLayout& layout);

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
LevelWorld build_level_world(engine::Object& levels, const Level& level, float road_width);

// A walking person: its root has the path follower (off), the animator and the
// gait; `path` starts where it stands.
engine::Object& walker(engine::Object& parent, const std::string& name,
                       std::vector<engine::Vec3> path, float speed, int look, bool boards,
                       bool hidden_until_walking);

// A cut-scene object (hidden): its subject moving in the shot, the camera's
// flight over `seconds`, and a caption.
engine::Object& build_cut_scene(engine::Object& parent, const CutScene& c, double seconds);

}  // namespace content::terrain_scene
