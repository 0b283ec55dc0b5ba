#include "content/level_data.h"

#include "content/level_fields.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/outside_file.h"
#include "engine/printable.h"
#include "vehicle/route.h"

namespace content {

namespace fields {

// Code after a failed check relies on this never returning: it reads the value as if the check had
// passed.
[[noreturn]] void bad(const std::string& where, const std::string& what) {
    throw BadField(where + ": " + what);
}

// The result points into `obj`, so it is valid only as long as the document is. A value that is
// not an object is reported as missing the key; a key holding null passes here and is left to the
// next reader.
const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object() || !obj.contains(key)) bad(where, std::string("missing \"") + key + "\"");
    return obj.at(key);
}

float number(const json& v, const std::string& where) {
    if (!v.is_number()) bad(where, "needs a number");
    const double d = v.get<double>();
    // Checked as a double, before narrowing to float. The limit itself is allowed: 1000000 passes,
    // 1000001 does not.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) bad(where, "needs a finite number within 1e6");
    return static_cast<float>(d);
}

engine::Vec3 vec3(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) bad(where, "needs [x, y, z]");
    return {number(v[0], where + "[0]"), number(v[1], where + "[1]"), number(v[2], where + "[2]")};
}

Pose pose(const json& v, const std::string& where) {
    Pose p;
    p.position = vec3(member(v, "pos", where), where + ".pos");
    p.yaw = number(member(v, "yaw", where), where + ".yaw");
    return p;
}

Volume volume(const json& v, const std::string& where) {
    Volume out;
    out.pose = pose(v, where);
    out.size = vec3(member(v, "size", where), where + ".size");
    // The size is the full extent on each axis, and one zero or negative axis rejects the volume.
    if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0) bad(where + ".size", "must be > 0");
    return out;
}

// An empty list is accepted; a caller that needs an entry checks for it, as level does for toll
// plazas.
std::vector<Volume> volumes(const json& v, const std::string& where) {
    if (!v.is_array()) bad(where, "needs a list");
    std::vector<Volume> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(volume(v[i], where + "[" + std::to_string(i) + "]"));
    }
    return out;
}

// [[x, z], ...] on the ground.
std::vector<engine::Vec3> polyline(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() < 2) bad(where, "needs at least 2 points");
    std::vector<engine::Vec3> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) bad(at, "needs [x, z]");
        // The second number becomes z: [3, 40] gives (3, 0, 40). Both numbers share the point's
        // path, so an error names the point but not which of the two is wrong.
        out.push_back({number(v[i][0], at), 0.0f, number(v[i][1], at)});
    }
    return out;
}

engine::Vec3 ground_point(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) bad(where, "needs [x, z]");
    return {number(v[0], where + "[0]"), 0, number(v[1], where + "[1]")};
}

std::string text_field(const json& obj, const char* key, const std::string& where) {
    const json& t = member(obj, key, where);
    if (!t.is_string()) bad(where + "." + key, "needs a text");
    return t.get<std::string>();
}

const json& list_field(const json& obj, const char* key, const std::string& where) {
    const json& l = member(obj, key, where);
    if (!l.is_array()) bad(where + "." + key, "needs a list");
    return l;
}

}  // namespace fields

namespace {

using namespace fields;

// What each mode's levels must carry beyond the common fields; the rest of a
// mode's own data is its "section", which its scene builder reads.
struct Needs {
    bool stop = false;
    bool toll_plazas = false;
    // True by default, so a mode that leaves it out of its initializer below still requires a
    // finish.
    bool finish = true;
};

// Matches the mode's exact text. An unknown mode is not an error: it gets the defaults, which
// demand a finish but no stop or toll plazas.
Needs needs_of(const std::string& mode) {
    if (mode == "Mode 1") return {.stop = true, .toll_plazas = true};
    if (mode == "Mode 2") return {.stop = true, .toll_plazas = false};
    // The traffic rules: the rule volumes and the finish point are its section's.
    if (mode == "Mode 3") return {.stop = false, .toll_plazas = false};
    // Each Gameplay level has one stop (a passenger stop, the lion or the crossing).
    if (mode == "Gameplay") return {.stop = true, .toll_plazas = false};
    // The pick-up levels end at their last stop: the stops are their section's.
    if (mode == "Gameplay2") return {.stop = false, .toll_plazas = false, .finish = false};
    return {};
}

// A field that is absent and not needed gives an empty T. One that is present is parsed even when
// the mode does not need it, so a malformed optional field still fails the file.
template <class T, class Parse>
T optional_field(const json& v, const char* key, const std::string& where, bool needed,
                 Parse parse) {
    if (!v.contains(key)) {
        if (needed) member(v, key, where);  // names the missing field
        return T{};
    }
    return parse(v.at(key), where + "." + key);
}

// A bus that leaves the ground falls for ever; a road the ground cannot reach is
// refused here rather than found by a bot waiting out its time limit.
void require_on_ground(const std::vector<engine::Vec3>& line, const std::string& where) {
    constexpr float kLimit = kGroundReach - kGroundMargin;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (std::fabs(line[i].x) > kLimit || std::fabs(line[i].z) > kLimit) {
            bad(where + "[" + std::to_string(i) + "]",
                "leaves the ground: keep every point within " +
                    std::to_string(static_cast<int>(kLimit)) +
                    " m of the origin along x and z, so that the ground reaches " +
                    std::to_string(static_cast<int>(kGroundMargin)) + " m beyond it");
        }
    }
}

// A level that starts on its road starts with the whole bus on it: the road runs
// on at least kRoadBehindStart behind the start, so no level opens with the bus's
// tail on the grass behind the road's first point (and the chase view behind it
// sees road). A start off the road (a yard) is the level's own business.
void require_road_under_start(const LevelLayout& l, float road_width, const std::string& where) {
    // The city's levels only (road_width > 0): the countryside's road ends behind
    // its start at a fail zone of its own.
    if (l.road.size() < 2 || road_width <= 0) return;
    const vehicle::Route road(l.road);
    const vehicle::Route::Projection at = road.project(l.start.position);
    if (at.off > road_width / 2 || at.along >= kRoadBehindStart) return;
    bad(where + ".road", "starts " + std::to_string(static_cast<int>(at.along)) +
                             " m behind the bus's start, which leaves the bus on the grass: "
                             "begin the road at least " +
                             std::to_string(static_cast<int>(kRoadBehindStart)) +
                             " m behind the start");
}

LevelLayout level(const json& v, const std::string& where, const Needs& needs, float road_width) {
    if (!v.is_object()) bad(where, "needs an object");
    LevelLayout l;
    const json& name = member(v, "name", where);
    if (!name.is_string()) bad(where + ".name", "needs a text");
    l.name = name.get<std::string>();
    l.start = pose(member(v, "start", where), where + ".start");
    l.has_stop = needs.stop || v.contains("stop");
    if (l.has_stop) {
        l.stop_group = pose(member(v, "stop_group", where), where + ".stop_group");
        l.stop_hold = pose(member(v, "stop_hold", where), where + ".stop_hold");
        l.stop = volume(member(v, "stop", where), where + ".stop");
    }
    l.toll_ahead =
        optional_field<std::vector<Volume>>(v, "toll_ahead", where, needs.toll_plazas, volumes);
    l.toll_plazas =
        optional_field<std::vector<Volume>>(v, "toll_plazas", where, needs.toll_plazas, volumes);
    if (needs.toll_plazas && l.toll_plazas.empty()) {
        bad(where + ".toll_plazas", "needs at least one toll plaza");
    }
    l.checkpoints = optional_field<std::vector<Volume>>(v, "checkpoints", where, false, volumes);
    l.has_finish = needs.finish || v.contains("finish");
    if (l.has_finish) l.finish = volume(member(v, "finish", where), where + ".finish");
    l.road = polyline(member(v, "road", where), where + ".road");
    l.route = polyline(member(v, "route", where), where + ".route");
    require_on_ground(l.road, where + ".road");
    require_road_under_start(l, road_width, where);
    require_on_ground(l.route, where + ".route");
    const json& traffic = member(v, "traffic", where);
    if (!traffic.is_array()) bad(where + ".traffic", "needs a list");
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        const std::string at = where + ".traffic[" + std::to_string(i) + "]";
        TrafficPath t;
        t.path = polyline(member(traffic[i], "path", at), at + ".path");
        t.speed = number(member(traffic[i], "speed", at), at + ".speed");
        if (t.speed <= 0) bad(at + ".speed", "must be > 0");
        const json& loop = member(traffic[i], "loop", at);
        if (!loop.is_boolean()) bad(at + ".loop", "needs true or false");
        t.loop = loop.get<bool>();
        l.traffic.push_back(std::move(t));
    }
    if (v.contains("section")) {
        if (!v["section"].is_object()) bad(where + ".section", "needs an object");
        l.section = v["section"];
    }
    if (v.contains("timer")) {
        if (!v["timer"].is_boolean()) bad(where + ".timer", "needs true or false");
        l.timer = v["timer"].get<bool>();
    }
    return l;
}

}  // namespace

std::optional<ModeLayout> parse_mode_layout(std::string_view json_text, std::string& error) {
    const json doc = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        if (!doc.is_object()) bad("(top)", "needs an object");
        const json& version = member(doc, "version", "(top)");
        if (!version.is_number_integer() || version.get<int>() != 1) bad("version", "must be 1");
        ModeLayout out;
        const json& mode = member(doc, "mode", "(top)");
        if (!mode.is_string()) bad("mode", "needs a text");
        out.mode = mode.get<std::string>();
        out.road_width = number(member(doc, "road_width", "(top)"), "road_width");
        if (out.road_width <= 0) bad("road_width", "must be > 0");
        const json& levels = member(doc, "levels", "(top)");
        if (!levels.is_array() || levels.empty()) bad("levels", "needs a non-empty list");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            out.levels.push_back(level(levels[i], "levels[" + std::to_string(i) + "]",
                                       needs_of(out.mode),
                                       out.mode.starts_with("Mode ") ? out.road_width : 0.0f));
        }
        return out;
    } catch (const BadField& e) {
        error = e.what();
        return std::nullopt;
    }
}

namespace {

// The last layout read from each file, with the text it was read from. A mode's
// scene is loaded again for every level played (next, replay), each time reading
// its whole file; a file whose text has not changed is not parsed again.
struct ReadLayout {
    std::string text;
    ModeLayout layout;
};

std::mutex& read_layouts_mutex() {
    static std::mutex m;
    return m;
}
std::map<std::filesystem::path, ReadLayout>& read_layouts() {
    static std::map<std::filesystem::path, ReadLayout> read;
    return read;
}

}  // namespace

std::optional<ModeLayout> load_mode_layout(const std::filesystem::path& path, std::string& error) {
    auto text = engine::read_outside_file(path, {"the level file", kMaxLevelFileBytes}, error);
    if (!text) return std::nullopt;
    const std::lock_guard lock(read_layouts_mutex());
    auto& known = read_layouts();
    if (const auto it = known.find(path); it != known.end() && it->second.text == *text) {
        return it->second.layout;
    }
    auto layout = parse_mode_layout(*text, error);
    if (!layout) {
        error = engine::printable_path(path) + ": " + error;
        known.erase(path);
        return layout;
    }
    known[path] = {std::move(*text), *layout};
    return layout;
}

}  // namespace content
