/*
 * Reads and checks the part of each Gameplay level that is its own, on top of the common layout
 * already parsed. Each section is checked alone first, then the levels are checked together, since
 * a rule such as one level per stop tag cannot be seen from a single section. Any failure throws,
 * so a caller gets either the full set or nothing.
 */
#include "content/gameplay_sections.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/fail_zones.h"
#include "content/level_fields.h"

namespace content::gameplay_scene {

namespace {

using namespace fields;

// Serves twice: as the list of tags a level may use, and as the list of tags that must all be
// used. A new tag therefore needs a level of its own, and kGameplayLevels must grow with it.
constexpr std::array<const char*, 5> kStopTags{"mid", "lion", "mid3", "mid4", "mid5"};
constexpr std::array<const char*, 5> kDestinations{"school", "camp", "village", "farm", "park"};

template <std::size_t N>
bool one_of(const std::string& s, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; });
}

Level read_level(const LevelLayout& l, float road_width, const std::string& where) {
    if (l.section.is_null()) bad(where, "missing: the level's own fields");
    Level g;
    g.layout = &l;
    g.stop_tag = text_field(l.section, "stop_tag", where);
    if (!one_of(g.stop_tag, kStopTags)) {
        bad(where + ".stop_tag", "must be mid, lion, mid3, mid4 or mid5");
    }
    g.destination = text_field(l.section, "destination", where);
    if (!one_of(g.destination, kDestinations)) {
        bad(where + ".destination", "must be school, camp, village, farm or park");
    }
    // The zones are measured against this level's own road, so moving the road can make unchanged
    // zones fail.
    g.fail_zones = fail_zones(member(l.section, "fail_zones", where), where + ".fail_zones", l.road,
                              road_width);
    const json& intro = member(l.section, "intro", where);
    g.intro_from = vec3(member(intro, "from", where + ".intro"), where + ".intro.from");
    g.intro_to = vec3(member(intro, "to", where + ".intro"), where + ".intro.to");
    g.intro_look_at = vec3(member(intro, "look_at", where + ".intro"), where + ".intro.look_at");
    // Optional here because this function does not know which level it is reading; read_levels
    // demands it of the first.
    if (l.section.contains("appears_at"))
        g.appears_at = pose(l.section["appears_at"], where + ".appears_at");
    return g;
}

[[noreturn]] void refuse(const std::string& what) {
    throw std::runtime_error("gameplay.json: " + what);
}

}  // namespace

std::vector<Level> read_levels(const ModeLayout& layout) {
    if (layout.levels.size() != kGameplayLevels) {
        refuse("the Gameplay levels are five, one per introduction; the file has " +
               std::to_string(layout.levels.size()));
    }
    std::vector<Level> out = read_each_section<Level>(
        layout, "gameplay.json", [&](const LevelLayout& l, const std::string& where, int) {
            return read_level(l, layout.road_width, where);
        });
    // With tags mid, mid, mid3, mid4, mid5 the count for "mid" is 2, so that is the one reported,
    // before the missing "lion" is reached.
    for (const char* tag : kStopTags) {
        const auto n = std::count_if(out.begin(), out.end(),
                                     [tag](const Level& g) { return g.stop_tag == tag; });
        if (n != 1) refuse(std::string("the stop \"") + tag + "\" must be in exactly one level");
    }
    if (!out.front().appears_at) refuse("levels[0].section.appears_at is missing");
    return out;
}

// The reference points into `levels`, so it lasts only as long as that vector is neither changed
// nor destroyed.
const Level& level_with_stop(const std::vector<Level>& levels, const std::string& tag) {
    for (const Level& l : levels) {
        if (l.stop_tag == tag) return l;
    }
    throw std::runtime_error("gameplay.json: no level has the stop \"" + tag + "\"");
}

}  // namespace content::gameplay_scene
