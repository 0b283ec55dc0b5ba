#pragma once
// Level layouts, read from content/levels/*.json so a level can be changed
// without code. One file per mode:
//
//   {"version": 1, "mode": "Mode 1", "road_width": 12,
//    "levels": [{
//       "name": "Level 1",
//       "start":      {"pos": [x, y, z], "yaw": deg},     the bus's start pose
//       "stop_group": {"pos": ..., "yaw": ...},           the passenger-stop group
//       "stop_hold":  {"pos": ..., "yaw": ...},           where the bus is held to board
//       "stop":       {"pos": ..., "yaw": ..., "size": [w, h, d]},   the "pas_UP" volume
//       "toll_ahead": [volume...], "toll_plazas": [volume...], "checkpoints": [volume...],
//       "finish":     volume,
//       "road":  [[x, z], ...],   centre line of the road
//       "route": [[x, z], ...],   the line the autopilot drives (the bus's lane)
//       "traffic": [{"path": [[x, z], ...], "speed": m/s, "loop": true}],
//       "timer": true,
//       "section": {...} }]}   the mode's own fields, read by its scene builder
//
// Every level has a name, start, finish, road, route and traffic (the pick-up
// levels of "Gameplay2" end at their last stop and need no finish). The passenger
// stop (stop_group, stop_hold, stop) and the toll plazas are required by the
// modes that have them (Mode 1: both; Mode 2: the stop) and optional elsewhere;
// checkpoints are optional. A mode's own data goes into "section", parsed with
// the helpers of content/level_fields.h.
//
// Yaw is in degrees about the up axis, 0 facing +z. The parser checks every
// field and names the first one that is wrong ("levels[3].route: needs at least
// 2 points"), and refuses a road or route whose ground could not be built under
// it ("levels[3].road[7]: leaves the ground ...").

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace content {

// The ground of a level scene (content/world_kit.h) reaches at least
// `kGroundMargin` beyond every point of its levels' roads and routes, and never
// more than `kGroundReach` from the origin along x or z: the parser refuses a road
// or route that comes closer to that edge than the margin.
inline constexpr float kGroundReach = 4000;
inline constexpr float kGroundMargin = 100;

struct Pose {
    engine::Vec3 position;
    float yaw = 0;
    engine::Quat rotation() const { return engine::Quat::euler(0, yaw, 0); }
};

struct Volume {
    Pose pose;
    engine::Vec3 size{1, 1, 1};
};

struct TrafficPath {
    std::vector<engine::Vec3> path;
    float speed = 8;
    bool loop = true;
};

struct LevelLayout {
    std::string name;
    Pose start;
    bool has_stop = false;
    Pose stop_group;
    Pose stop_hold;
    Volume stop;
    std::vector<Volume> toll_ahead;
    std::vector<Volume> toll_plazas;
    std::vector<Volume> checkpoints;
    bool has_finish = true;  // false only in modes whose levels end elsewhere
    Volume finish;
    std::vector<engine::Vec3> road;
    std::vector<engine::Vec3> route;
    std::vector<TrafficPath> traffic;
    bool timer = true;
    nlohmann::json section;  // the mode's own fields, or null
};

// How far a level's road runs on behind its start, at the least, when the level
// starts on it: the longest bus and more.
inline constexpr float kRoadBehindStart = 15.0f;

struct ModeLayout {
    std::string mode;
    float road_width = 12;
    std::vector<LevelLayout> levels;
};

std::optional<ModeLayout> parse_mode_layout(std::string_view json_text, std::string& error);
// The largest level file is under 70 kB; far bigger is not a level file.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{4} << 20;
// Reads through engine/outside_file.h: a pipe or a device there is refused, not waited on.
std::optional<ModeLayout> load_mode_layout(const std::filesystem::path& path, std::string& error);

}  // namespace content
