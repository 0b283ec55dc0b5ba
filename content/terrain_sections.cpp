/*
 * Turns the parsed level layout into typed levels and refuses data that breaks the tables of
 * Player_2. Each section is read field by field, with a path string growing alongside so that a
 * refusal can name the exact spot. Stops and cut-scenes are tied to their table rows by tag. Once
 * every level is read, checks that span levels run: each tag placed once, an intro on the first
 * level, and arrows where a stop switches them.
 */
#include "content/terrain_sections.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/fail_zones.h"
#include "content/level_fields.h"

namespace content::terrain_scene {

namespace {

using namespace fields;
using Kind = Player_2::Kind;

constexpr std::array<const char*, 6> kLooks{"shelter",   "cottage", "school",
                                            "farmhouse", "market",  "chapel"};
constexpr std::array<const char*, 6> kSubjects{"deer",  "balloon", "tractor",
                                               "sheep", "eagle",   "birds"};

// Compares by content, since the left side is a std::string; two raw pointers would compare
// addresses.
template <std::size_t N>
bool one_of(const std::string& s, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; });
}

// The row of `rows` whose tag is `tag`, or a refusal naming it.
template <typename Row, std::size_t N>
const Row& row_tagged(const std::array<Row, N>& rows, const std::string& tag,
                      const std::string& where, const char* what) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return tag == r.tag; });
    // The dereference below relies on bad() not returning: with no match, `it` is the end
    // iterator.
    if (it == rows.end()) bad(where + ".tag", "\"" + tag + "\" is " + what);
    return *it;
}

// `level` is the index of the section being read. The tag picks the row, and the row then decides
// whether this level may hold the stop, so moving a stop to another level means changing the table
// as well as the file.
Stop read_stop(const json& v, const std::string& where, int level) {
    Stop s;
    const std::string tag = text_field(v, "tag", where);
    const Player_2::Stop& row = row_tagged(Player_2::kStops, tag, where, "no stop of the levels");
    if (row.level != level) {
        bad(where + ".tag", "\"" + tag + "\" is a stop of level " + std::to_string(row.level) +
                                ", not of this one");
    }
    s.row = &row;
    s.index = Player_2::index_of(row);
    s.hold = pose(member(v, "hold", where), where + ".hold");
    s.volume = volume(member(v, "volume", where), where + ".volume");
    s.place = pose(member(v, "place", where), where + ".place");
    s.look = text_field(v, "look", where);
    if (!one_of(s.look, kLooks))
        bad(where + ".look", "must be shelter, cottage, school, farmhouse, market or chapel");
    const json& people = list_field(v, "passengers", where);
    // Checked before the loop because exactly two entries are indexed and stored in a fixed array
    // of two.
    if (people.size() != 2) bad(where + ".passengers", "needs the stop's two passengers");
    for (std::size_t i = 0; i < 2; ++i)
        s.passengers[i] = ground_point(people[i], where + ".passengers[" + std::to_string(i) + "]");
    return s;
}

Flight read_flight(const json& v, const std::string& where) {
    return {vec3(member(v, "from", where), where + ".from"),
            vec3(member(v, "to", where), where + ".to"),
            vec3(member(v, "look_at", where), where + ".look_at")};
}

CutScene read_cut_scene(const json& v, const std::string& where) {
    CutScene c;
    const std::string tag = text_field(v, "tag", where);
    c.row = &row_tagged(Player_2::kCutScenes, tag, where, "no cut-scene");
    c.volume = volume(member(v, "volume", where), where + ".volume");
    c.subject = text_field(v, "subject", where);
    if (!one_of(c.subject, kSubjects))
        bad(where + ".subject", "must be deer, balloon, tractor, sheep, eagle or birds");
    c.subject_at = pose(member(v, "subject_at", where), where + ".subject_at");
    // The shot has the same three points as an intro flight, so it shares that reader and is then
    // copied into the scene's own fields.
    const Flight shot = read_flight(member(v, "shot", where), where + ".shot");
    c.from = shot.from;
    c.to = shot.to;
    c.look_at = shot.look_at;
    return c;
}

// The file gives only ground coordinates, so y is set to 0: [10, -20, 15, 4] becomes centre (10,
// 0, -20), radius 15, height 4. A zero or negative radius or height is refused.
Hill read_hill(const json& h, const std::string& at) {
    if (!h.is_array() || h.size() != 4) bad(at, "needs [x, z, radius, height]");
    Hill hill{{number(h[0], at), 0, number(h[1], at)}, number(h[2], at), number(h[3], at)};
    if (hill.radius <= 0 || hill.height <= 0) bad(at, "radius and height must be > 0");
    return hill;
}

// Each entry of the list `key` of `sec`, read by `read` with its path.
template <typename Read>
void each_of(const json& sec, const char* key, const std::string& where, Read read) {
    const json& list = list_field(sec, key, where);
    // Builds the entry's path for messages: with `where` "levels[3].section" and key "stops", the
    // second entry is "levels[3].section.stops[1]".
    for (std::size_t i = 0; i < list.size(); ++i)
        read(list[i], where + "." + key + "[" + std::to_string(i) + "]");
}

// Keeps a pointer to `l`, so the caller must pass a layout that stays in place. List order is
// preserved, which matters for stops because they are driven in that order.
Level read_level(const LevelLayout& l, float road_width, const std::string& where, int index) {
    Level out;
    out.layout = &l;
    if (l.section.is_null()) bad(where, "missing: the level's own fields");
    const json& sec = l.section;
    each_of(sec, "stops", where, [&](const json& v, const std::string& at) {
        out.stops.push_back(read_stop(v, at, index));
    });
    if (out.stops.empty()) bad(where + ".stops", "a level needs at least one stop");
    each_of(sec, "cutscenes", where, [&](const json& v, const std::string& at) {
        out.cutscenes.push_back(read_cut_scene(v, at));
    });
    // The road and its width go along with the zones, since they are checked against the level's
    // own road.
    out.fail_zones =
        fail_zones(member(sec, "fail_zones", where), where + ".fail_zones", l.road, road_width);
    each_of(sec, "hills", where,
            [&](const json& v, const std::string& at) { out.hills.push_back(read_hill(v, at)); });
    each_of(sec, "trees", where, [&](const json& v, const std::string& at) {
        out.trees.push_back(ground_point(v, at));
    });
    // Intro and arrows may be absent here; whether a particular level needs them is decided later,
    // when all levels are known.
    if (sec.contains("intro")) out.intro = read_flight(sec["intro"], where + ".intro");
    if (sec.contains("arrows")) {
        const json& a = sec["arrows"];
        if (!a.is_array() || a.size() != 2) bad(where + ".arrows", "needs [arrow 0, arrow 1]");
        for (std::size_t i = 0; i < 2; ++i)
            out.arrows.push_back(pose(a[i], where + ".arrows[" + std::to_string(i) + "]"));
    }
    return out;
}

// For refusals about the file as a whole, which have no field path from a reader.
[[noreturn]] void refuse(const std::string& what) {
    throw std::runtime_error("gameplay2.json: " + what);
}

// Every stop and cut-scene of the handler's tables in exactly one place.
void check_each_tag_once(const std::vector<Level>& levels) {
    // Stops and cut-scenes share one count, so a tag used by both would count twice.
    std::map<std::string, int> seen;
    for (const Level& l : levels) {
        for (const Stop& s : l.stops) ++seen[s.row->tag];
        for (const CutScene& c : l.cutscenes) ++seen[c.row->tag];
    }
    const auto once = [&](const char* tag, const char* what) {
        // Looking up an unplaced tag yields 0, so a missing tag (0) and a repeated one (2 or more)
        // fail the same test.
        if (seen[tag] != 1) {
            refuse(std::string("the ") + what + " \"" + tag + "\" must be in exactly one level");
        }
    };
    for (const auto& r : Player_2::kStops) once(r.tag, "stop");
    for (const auto& r : Player_2::kCutScenes) once(r.tag, "cut-scene");
}

// The level whose stop switches the arrows has them to switch.
void check_arrows(const std::vector<Level>& levels) {
    // Finds the first level with a switching stop; an empty arrow list can only mean the field was
    // absent, as the reader accepts exactly two.
    const auto at = std::find_if(levels.begin(), levels.end(), [](const Level& l) {
        return std::any_of(l.stops.begin(), l.stops.end(),
                           [](const Stop& s) { return s.row->swaps_arrows; });
    });
    if (at != levels.end() && at->arrows.empty()) {
        refuse("levels[" + std::to_string(at - levels.begin()) +
               "].section.arrows is missing: its stop switches them");
    }
}

}  // namespace

// True for the two kinds that take passengers on, Boarding and PickUp.
bool Stop::boards() const {
    return row->kind == Kind::Boarding || row->kind == Kind::PickUp;
}

std::vector<Level> read_levels(const ModeLayout& layout) {
    // Checked first, so a wrong level count is reported as such rather than as a misplaced tag.
    if (layout.levels.size() != kTerrainLevels) {
        refuse("the pick-up levels are ten, as their stops' table has them; the file has " +
               std::to_string(layout.levels.size()));
    }
    std::vector<Level> out = read_each_section<Level>(
        layout, "gameplay2.json", [&](const LevelLayout& l, const std::string& where, int index) {
            return read_level(l, layout.road_width, where, index);
        });
    check_each_tag_once(out);
    if (!out.front().intro) refuse("levels[0].section.intro is missing");
    check_arrows(out);
    return out;
}

}  // namespace content::terrain_scene
