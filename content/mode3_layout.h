#pragma once
// The traffic-rule levels' own fields, the "section" of each level in
// content/levels/mode3.json:
//
//   "section": {
//     "rule": "Turn right at the junction: switch on the right indicator first.",
//     "finish_tag": "Finish",                        or "FinisL5" (level 4's summary)
//     "finish_point": {"pos": [x, y, z], "yaw": deg}, where the bus is drawn to
//     "volumes": [{"tag": "trig_alret", "pos": ..., "yaw": ..., "size": [w, h, d]},
//                 ...],                               tagged volumes, in driving order
//     "signal": {"pos": ..., "yaw": ...},            the signal post, with "signal"
//     "go_sign": {"pos": ..., "yaw": ...},           levels 2 and 3: shown while green
//     "pedestrians": [{"path": [[x, z], ...], "speed": m/s}],   two, with "manwalkL4"
//     "side_roads": [[[x, z], ...], ...]              crossing roads, looks only
//   }
//
// The level is checked as the rules need it: every tag is one the bus reacts
// to, a finish comes after a rule check in driving order (so no level ends with
// "chek" unset), a signal check follows a "signal" volume and the level has a
// signal post, and "manwalkL4" comes with its two pedestrians.

#include <optional>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace content {

struct TaggedVolume {
    std::string tag;
    Volume volume;
};

struct Pedestrian {
    std::vector<engine::Vec3> path;
    float speed = 1.5f;
};

struct Mode3Level {
    std::string rule;
    std::string finish_tag = "Finish";
    Pose finish_point;
    std::vector<TaggedVolume> volumes;
    std::optional<Pose> signal;
    std::optional<Pose> go_sign;
    std::vector<Pedestrian> pedestrians;
    std::vector<std::vector<engine::Vec3>> side_roads;

    // The volumes that judge a rule, in driving order.
    std::vector<const TaggedVolume*> rule_checks() const;
};

// Throws fields::BadField naming the first wrong field ("levels[2].section...").
Mode3Level parse_mode3_level(const LevelLayout& level, std::size_t index);

// Every level of a Mode 3 layout, or an error naming the field.
std::optional<std::vector<Mode3Level>> parse_mode3_levels(const ModeLayout& layout,
                                                          std::string& error);

bool is_rule_check(const std::string& tag);

}  // namespace content
