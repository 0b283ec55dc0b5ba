#pragma once
// The "SampleScene terrain" levels' own section of content/levels/gameplay2.json:
//
//   "section": {
//     "stops":      [{"tag", "hold": pose, "volume": volume, "place": pose, "look",
//                     "passengers": [[x, z], [x, z]]}]   in the order they are driven
//     "cutscenes":  [{"tag", "volume", "subject", "subject_at": pose,
//                     "shot": {"from", "to", "look_at"}}]
//     "fail_zones": [volume...]   off the road, tagged "failed"
//     "hills":      [[x, z, radius, height]...]   "trees": [[x, z]...]
//     "intro":      {"from", "to", "look_at"}   level 0 only: its 30 s flight
//     "arrows":     [pose, pose]   the level of "9levelp1" only: arrow[0], arrow[1]
//   }
//
// The stop tags say, through Player_2's table, which stop each is (its pose, its
// passengers and markers are numbered by it) and what kind: every tag of the
// table in exactly one stop, in the level the table names; the six cut-scene tags
// once each. The levels are ten, as the table has them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "game/second_campaign/player_2.h"

namespace content::terrain_scene {

inline constexpr std::size_t kTerrainLevels = 10;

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

// Reads and checks every level's section. Throws std::runtime_error,
// "gameplay2.json: " and then the first field or tag that is wrong. The levels
// point into `layout`, which must outlive them.
std::vector<Level> read_levels(const ModeLayout& layout);

}  // namespace content::terrain_scene
