#pragma once
// The Mode 2 levels' own section of content/levels/mode2.json:
//
//   "section": {
//     "finish_hold": {"pos": [x, y, z], "yaw": deg},   where the bus is held at the finish
//     "intro": {                                       the first levels only
//       "caption": "...",                              the line under the introduction
//       "camera": [{"t": s, "pos": [x, y, z], "look_at": [x, y, z]}, ...]}}
//
// The camera keys are the introduction's flight, in rising time, and the last one
// is at the introduction's length, so the flight ends as the introduction does.

#include <string>
#include <vector>

#include "content/level_data.h"
#include "engine/animation/timeline_player.h"

namespace content {

struct Mode2Level {
    Pose finish_hold;
    bool has_intro = false;
    std::string caption;
    std::vector<engine::PoseKey> flight;
};

// One entry per level. `intro_seconds` gives the length of each introduction by
// level; exactly that many first levels must have one. Throws fields::BadField
// naming the first wrong field.
std::vector<Mode2Level> read_mode2_sections(const ModeLayout& layout,
                                            const std::vector<double>& intro_seconds);

}  // namespace content
