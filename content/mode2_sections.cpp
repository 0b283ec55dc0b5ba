/*
 * Turns the section of each Mode 2 level into a Mode2Level, checking it on the way.
 * read_mode2_sections first compares the number of levels with the number of introduction lengths,
 * then hands each level to read_section with its zero-based index, which decides whether an
 * introduction is required or forbidden. Errors leave through bad and member, so a caller gets
 * sections for all the levels or none.
 */
#include "content/mode2_sections.h"

#include <cmath>

#include "content/level_fields.h"

namespace content {

namespace {

using namespace fields;

Mode2Level read_section(const LevelLayout& level, int index,
                        const std::vector<double>& intro_seconds) {
    const std::string where = "levels[" + std::to_string(index) + "].section";
    Mode2Level out;
    out.finish_hold = pose(member(level.section, "finish_hold", where), where + ".finish_hold");
    const auto intros = static_cast<int>(intro_seconds.size());
    // Indexes count from 0: with two lengths, levels 0 and 1 must have an introduction and level 2
    // must not.
    const bool wants_intro = index < intros;
    if (!level.section.contains("intro")) {
        if (wants_intro) member(level.section, "intro", where);  // names what is missing
        return out;
    }
    const std::string at = where + ".intro";
    if (!wants_intro) {
        bad(at, "only the first " + std::to_string(intros) + " levels open with an introduction");
    }
    const double length = intro_seconds[static_cast<std::size_t>(index)];
    const json& intro = level.section["intro"];
    const json& caption = member(intro, "caption", at);
    if (!caption.is_string()) bad(at + ".caption", "needs a text");
    out.caption = caption.get<std::string>();
    const json& keys = member(intro, "camera", at);
    if (!keys.is_array() || keys.size() < 2) bad(at + ".camera", "needs at least 2 keys");
    // Starting below zero lets the first key sit at t = 0. Times must rise strictly: 0, 2, 2 fails
    // at the third key.
    double last = -1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string kw = at + ".camera[" + std::to_string(k) + "]";
        const double t = number(member(keys[k], "t", kw), kw + ".t");
        if (t <= last) bad(kw + ".t", "must come after the key before");
        last = t;
        const engine::Vec3 pos = vec3(member(keys[k], "pos", kw), kw + ".pos");
        const engine::Vec3 look = vec3(member(keys[k], "look_at", kw), kw + ".look_at");
        // The rotation comes from look - pos, which gives no direction when the two points
        // coincide.
        if (distance(pos, look) < 0.01f) bad(kw + ".look_at", "must differ from pos");
        out.flight.push_back({t, pos, engine::Quat::look_rotation(look - pos)});
    }
    // The flight must end as the introduction does, or the view would jump.
    if (std::fabs(last - length) > 1e-6) {
        bad(at + ".camera", "the last key must be at " + std::to_string(length) +
                                " s, the length of this introduction");
    }
    out.has_intro = true;
    return out;
}

}  // namespace

std::vector<Mode2Level> read_mode2_sections(const ModeLayout& layout,
                                            const std::vector<double>& intro_seconds) {
    // The loop below runs over levels, so without this check surplus lengths would go unnoticed.
    if (layout.levels.size() < intro_seconds.size()) {
        bad("levels", "Mode 2 needs at least " + std::to_string(intro_seconds.size()) + " levels");
    }
    std::vector<Mode2Level> out;
    for (std::size_t i = 0; i < layout.levels.size(); ++i)
        out.push_back(read_section(layout.levels[i], static_cast<int>(i), intro_seconds));
    return out;
}

}  // namespace content
