/*
 * Reads the "section" of a traffic-rule level into a Mode3Level and refuses one whose parts do not
 * fit together. parse_mode3_level first takes the fields out of the JSON, checking them singly,
 * then passes the filled level to three cross-checks: which level a tag may stand in, the driving
 * order along the route, and whether a turn's check lies on the way straight on. A failure leaves
 * through bad() as a BadField that carries the field's path. parse_mode3_levels catches it and
 * gives the text back, so one wrong field refuses the whole mode.
 */
#include "content/mode3_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "content/level_fields.h"
#include "vehicle/route.h"

namespace content {

namespace {

using namespace fields;

// The tags the bus reacts to along the road; the finish is the level's own.
constexpr std::array<std::string_view, 14> kVolumeTags{
    "rule_Chek_L5Final", "triger_L5",  "fail",           "manwalkL4",  "trig_alretL4",
    "trig_alretL3",      "trig_alret", "trig_alretLeft", "chek",       "signal",
    "rulechek3",         "rulechek5",  "Rule_Chek",      "Rule_ChekL2"};

// The match is exact, capitals included. The finish tags are not in the list, so a finish placed
// among the volumes is refused.
bool known(const std::string& tag) {
    return std::find(kVolumeTags.begin(), kVolumeTags.end(), tag) != kVolumeTags.end();
}

// An empty string is refused like a wrong type. The type is tested first because
// get<std::string>() on another type throws the JSON library's own error, which carries no field
// path.
std::string text(const json& v, const std::string& where) {
    if (!v.is_string() || v.get<std::string>().empty()) bad(where, "needs a text");
    return v.get<std::string>();
}

// Which levels the controller's signal and pedestrian objects serve.
void check_level_numbers(const Mode3Level& l, std::size_t n, const std::string& where) {
    // `n` counts from 0 while the messages count from 1: n == 2 is level 3 to the reader.
    for (std::size_t k = 0; k < l.volumes.size(); ++k) {
        const std::string& tag = l.volumes[k].tag;
        const std::string at = where + ".volumes[" + std::to_string(k) + "]";
        if (tag == "rulechek3" && n != 2 && n != 3) {
            bad(at, "\"rulechek3\" reads the signal of levels 3 and 4 only");
        }
        if (tag == "rulechek5" && n != 4) bad(at, "\"rulechek5\" reads the signal of level 5 only");
        if (tag == "manwalkL4" && n != 3 && n != 4) {
            bad(at, "\"manwalkL4\" starts the pedestrians of levels 4 and 5 only");
        }
    }
}

// Measures where each volume's centre falls along the route and requires that distance never to
// drop from one entry to the next. Distances 10, 25, 25, 40 pass; 10, 25, 20 is refused at the
// third entry.
void check_order(const LevelLayout& level, const Mode3Level& l, const std::string& where) {
    const vehicle::Route route(level.route);
    // Below zero, so that a volume at the very start of the route passes.
    float last = -1;
    bool judged = false, signal = false;
    for (std::size_t k = 0; k < l.volumes.size(); ++k) {
        const TaggedVolume& v = l.volumes[k];
        const std::string at = where + ".volumes[" + std::to_string(k) + "]";
        // Set during the same walk as the test below, so a "signal" volume listed after its check
        // does not count.
        if (v.tag == "signal") signal = true;
        if ((v.tag == "rulechek3" || v.tag == "rulechek5") && !signal) {
            bad(at, "a signal check needs a \"signal\" volume before it");
        }
        if (is_rule_check(v.tag)) judged = true;
        // Leaving before `last` is updated also keeps a "fail" volume from raising the mark the
        // next entry is measured against.
        if (v.tag == "fail") continue;  // beside the road, anywhere along it
        const float along = route.project(v.volume.pose.position).along;
        if (along < last) bad(at, "is not in driving order along the route");
        last = along;
    }
    if (!judged) bad(where + ".volumes", "needs a rule check before the finish");
    // `last` now holds the furthest distance reached by a volume other than "fail". A finish level
    // with it is accepted.
    if (route.project(level.finish.pose.position).along < last) {
        bad(where, "the finish must come after every volume along the route");
    }
    // Tested one way only: a post without a "signal" volume is accepted.
    if (signal && !l.signal)
        bad(where + ".signal", "a level with a \"signal\" volume needs its post");
}

// A turn's indicator check must be entered only by the turn it judges: a bus
// that drives straight on past the junction is not turning, and a check across
// the road straight ahead would judge it as if it were (and send it onto the
// grass). The straight-ahead route is the last straight leg before the bend
// that precedes the check, carried on past the junction for kStraightOnReach,
// as wide as a bus.
constexpr float kStraightOnReach = 60.0f;
constexpr float kBusHalfWidth = 1.5f;
constexpr float kStraight = 0.035f;  // rad (2 degrees): less than this is no bend

struct Ray {
    engine::Vec3 from;
    engine::Vec3 to;
};

// The straight-ahead leg through the bend before route point `segment`, or none
// when the route does not bend before it.
std::optional<Ray> straight_ahead_before(const vehicle::Route& route, std::size_t segment) {
    // Walks back from the check to the leg that enters the bend. With a bend over points 3 to 5
    // and a check on segment 6, the first loop stops at 5 and the second at 2, so the leg is point
    // 2 to point 3, and the ray starts at point 3, where the turning begins.
    std::size_t j = segment;
    while (j > 0 && std::fabs(route.turn_at(j)) < kStraight) --j;  // the straight after
    if (j == 0) return std::nullopt;
    while (j > 0 && std::fabs(route.turn_at(j)) >= kStraight) --j;  // the bend
    const engine::Vec3 a = route.points()[j];
    const engine::Vec3 b = route.points()[j + 1];
    // Height is dropped, since the footprint test works on the ground plane.
    engine::Vec3 ahead{b.x - a.x, 0, b.z - a.z};
    const float len = std::hypot(ahead.x, ahead.z);
    // Two points at the same place give no direction, and the division below would be by zero.
    if (len <= 0) return std::nullopt;
    // Stretches the leg to the full reach: (3, 4) has length 5, is multiplied by 12 and becomes
    // (36, 48), which is 60 long.
    ahead = ahead * (kStraightOnReach / len);
    return Ray{b, b + ahead};
}

// Whether the segment, as wide as a bus, touches the volume's footprint.
bool crosses(const Ray& r, const Volume& v) {
    // Moves the ray into the volume's own frame, where the footprint is an upright rectangle, and
    // clips it against one pair of sides after the other. Height plays no part.
    const float yaw = engine::deg_to_rad(v.pose.yaw);
    const float fx = std::sin(yaw), fz = std::cos(yaw);  // the volume's forward
    const auto local = [&](const engine::Vec3& p) {
        const float dx = p.x - v.pose.position.x, dz = p.z - v.pose.position.z;
        return std::array<float, 2>{dx * fz - dz * fx, dx * fx + dz * fz};  // right, ahead
    };
    const auto a = local(r.from), b = local(r.to);
    // The box grows by half a bus on every side, so the ray can stay a thin line. A 10 by 2
    // footprint gets half sizes 6.5 and 2.5.
    const std::array<float, 2> half{v.size.x / 2 + kBusHalfWidth, v.size.z / 2 + kBusHalfWidth};
    // t0 to t1 is the stretch of the ray still inside the sides tested so far, as fractions of its
    // length.
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        const float d = b[k] - a[k];
        // Parallel to this pair of sides: there is nothing to divide by, and the start point alone
        // tells inside from outside.
        if (std::fabs(d) < 1e-6f) {
            if (std::fabs(a[k]) > half[k]) return false;
            continue;
        }
        // Where the ray meets the two sides. From -20 to 40 with a half size of 2.5, d is 60, lo
        // is 17.5 / 60 = 0.29 and hi is 22.5 / 60 = 0.375.
        float lo = (-half[k] - a[k]) / d, hi = (half[k] - a[k]) / d;
        // A ray running the negative way meets the far side first.
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        // Only an empty stretch is a miss; a ray that just touches a corner still counts as
        // crossing.
        if (t0 > t1) return false;
    }
    return true;
}

void check_turns(const LevelLayout& level, const Mode3Level& l, const std::string& where) {
    const vehicle::Route route(level.route);
    for (std::size_t k = 0; k < l.volumes.size(); ++k) {
        const TaggedVolume& v = l.volumes[k];
        // The signal checks are left out: they judge the light, not a turn.
        if (v.tag != "Rule_Chek" && v.tag != "Rule_ChekL2") continue;
        // A check with no bend before it yields no ray and passes.
        const auto ray =
            straight_ahead_before(route, route.project(v.volume.pose.position).segment);
        if (ray && crosses(*ray, v.volume)) {
            bad(where + ".volumes[" + std::to_string(k) + "]",
                "the \"" + v.tag +
                    "\" check lies on the road straight ahead of its turn, so a bus driving "
                    "straight on would be judged for the turn; place it after the bend, "
                    "where only the turning route passes");
        }
    }
}

// Reads the walkers in file order. The count is left to parse_mode3_level, which knows whether a
// volume starts them.
std::vector<Pedestrian> pedestrians(const json& peds, const std::string& where) {
    if (!peds.is_array()) bad(where + ".pedestrians", "needs a list");
    std::vector<Pedestrian> out;
    for (std::size_t k = 0; k < peds.size(); ++k) {
        const std::string at = where + ".pedestrians[" + std::to_string(k) + "]";
        Pedestrian p;
        p.path = polyline(member(peds[k], "path", at), at + ".path");
        p.speed = number(member(peds[k], "speed", at), at + ".speed");
        // Zero is refused along with negative speeds.
        if (p.speed <= 0) bad(at + ".speed", "must be > 0");
        out.push_back(std::move(p));
    }
    return out;
}

// An empty list is accepted and gives no roads.
std::vector<std::vector<engine::Vec3>> side_roads(const json& roads, const std::string& where) {
    if (!roads.is_array()) bad(where + ".side_roads", "needs a list");
    std::vector<std::vector<engine::Vec3>> out;
    for (std::size_t k = 0; k < roads.size(); ++k) {
        out.push_back(polyline(roads[k], where + ".side_roads[" + std::to_string(k) + "]"));
    }
    return out;
}

}  // namespace

// Four of the known tags judge a rule. "chek" and "rule_Chek_L5Final" do not, so neither satisfies
// check_order's demand for a check before the finish.
bool is_rule_check(const std::string& tag) {
    return tag == "Rule_Chek" || tag == "Rule_ChekL2" || tag == "rulechek3" || tag == "rulechek5";
}

// The pointers lead into this level's own `volumes`: they are good only while the level lives and
// its list is unchanged, and a copy of the level needs a fresh call.
std::vector<const TaggedVolume*> Mode3Level::rule_checks() const {
    std::vector<const TaggedVolume*> out;
    for (const TaggedVolume& v : volumes) {
        if (is_rule_check(v.tag)) out.push_back(&v);
    }
    return out;
}

// `index` counts from 0 and serves both the error path and the level-number check. Fields are read
// in a fixed order, so of several wrong ones the first in that order is reported.
Mode3Level parse_mode3_level(const LevelLayout& level, std::size_t index) {
    const std::string where = "levels[" + std::to_string(index) + "].section";
    if (level.section.is_null()) member(level.section, "rule", where);  // names the section
    const json& s = level.section;
    Mode3Level l;
    l.rule = text(member(s, "rule", where), where + ".rule");
    // Without the member the struct's "Finish" stays.
    if (s.contains("finish_tag")) {
        l.finish_tag = text(s["finish_tag"], where + ".finish_tag");
        if (l.finish_tag != "Finish" && l.finish_tag != "FinisL5") {
            bad(where + ".finish_tag", "must be \"Finish\" or \"FinisL5\"");
        }
    }
    l.finish_point = pose(member(s, "finish_point", where), where + ".finish_point");
    const json& volumes = member(s, "volumes", where);
    if (!volumes.is_array()) bad(where + ".volumes", "needs a list");
    // An empty list gets through here and is refused by check_order, which finds no rule check.
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const std::string at = where + ".volumes[" + std::to_string(k) + "]";
        TaggedVolume v;
        v.tag = text(member(volumes[k], "tag", at), at + ".tag");
        if (!known(v.tag)) bad(at + ".tag", "\"" + v.tag + "\" is no tag the bus reacts to");
        // The position, yaw and size stand beside the tag in the same object.
        v.volume = volume(volumes[k], at);
        l.volumes.push_back(std::move(v));
    }
    if (s.contains("signal")) l.signal = pose(s["signal"], where + ".signal");
    if (s.contains("go_sign")) l.go_sign = pose(s["go_sign"], where + ".go_sign");
    if (s.contains("pedestrians")) l.pedestrians = pedestrians(s["pedestrians"], where);
    // A missing list counts as zero pedestrians and fails here too. Without the tag, any number is
    // accepted.
    const bool walks = std::any_of(l.volumes.begin(), l.volumes.end(),
                                   [](const TaggedVolume& v) { return v.tag == "manwalkL4"; });
    if (walks && l.pedestrians.size() != 2) {
        bad(where + ".pedestrians", "\"manwalkL4\" starts two pedestrians");
    }
    if (s.contains("side_roads")) l.side_roads = side_roads(s["side_roads"], where);
    // These come last because they compare volumes with one another and with the signal post, so
    // the level must be filled first.
    check_level_numbers(l, index, where);
    check_order(level, l, where);
    check_turns(level, l, where);
    return l;
}

// `error` is written only on failure, and the levels read before the bad one are dropped with it.
std::optional<std::vector<Mode3Level>> parse_mode3_levels(const ModeLayout& layout,
                                                          std::string& error) {
    std::vector<Mode3Level> out;
    try {
        for (std::size_t i = 0; i < layout.levels.size(); ++i) {
            out.push_back(parse_mode3_level(layout.levels[i], i));
        }
    } catch (const BadField& e) {
        error = e.what();
        return std::nullopt;
    }
    return out;
}

}  // namespace content
