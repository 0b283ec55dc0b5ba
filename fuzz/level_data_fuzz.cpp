// Level layout files are data a designer edits by hand: any bytes must give a
// layout or a clear error, never a crash, and a layout that parses is complete.
// Every mode's own sections are read from the same bytes, so one corpus serves
// the five level files.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/gameplay_sections.h"
#include "content/level_data.h"
#include "content/level_fields.h"
#include "content/mode2_sections.h"
#include "content/mode3_layout.h"
#include "content/terrain_sections.h"

namespace {

void check_layout(const content::ModeLayout& layout) {
    if (layout.levels.empty()) __builtin_trap();
    for (const auto& level : layout.levels) {
        if (level.route.size() < 2 || level.road.size() < 2) __builtin_trap();
        // Mode 1's levels always carry a stop and a toll plaza.
        if (layout.mode == "Mode 1" && (!level.has_stop || level.toll_plazas.empty())) {
            __builtin_trap();
        }
        if (layout.mode == "Mode 2" && !level.has_stop) __builtin_trap();
    }
}

// Mode 2's own sections: read, or refused with the field named.
void check_mode2(const content::ModeLayout& layout) {
    try {
        const auto sections = content::read_mode2_sections(layout, {9.0, 13.0, 40.0});
        if (sections.size() != layout.levels.size()) __builtin_trap();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (sections[i].has_intro != (i < 3)) __builtin_trap();
            const auto& keys = sections[i].flight;
            for (std::size_t k = 1; k < keys.size(); ++k) {
                if (!(keys[k - 1].time < keys[k].time)) __builtin_trap();
            }
        }
    } catch (const content::fields::BadField& e) {
        if (std::string(e.what()).empty()) __builtin_trap();
    }
}

// The traffic-rule levels' sections: judged before every finish, or refused.
void check_mode3(const content::ModeLayout& layout) {
    std::string rules_error;
    if (const auto rules = content::parse_mode3_levels(layout, rules_error)) {
        for (const auto& level : *rules) {
            if (level.rule_checks().empty()) __builtin_trap();
        }
    } else if (rules_error.empty()) {
        __builtin_trap();
    }
}

// A refusal names the level file it is about.
void check_refusal(const std::runtime_error& e, std::string_view file) {
    if (std::string_view(e.what()).substr(0, file.size()) != file) __builtin_trap();
}

// The school-bus levels: five, each stop tag once, the first with its bus's pose.
void check_gameplay(const content::ModeLayout& layout) {
    namespace g = content::gameplay_scene;
    try {
        const auto levels = g::read_levels(layout);
        if (levels.size() != g::kGameplayLevels || !levels.front().appears_at) __builtin_trap();
        for (const char* tag : {"mid", "lion", "mid3", "mid4", "mid5"}) {
            if (g::level_with_stop(levels, tag).stop_tag != tag) __builtin_trap();
        }
    } catch (const std::runtime_error& e) {
        check_refusal(e, "gameplay.json: ");
    }
}

// The pick-up levels: ten, every stop of Player_2's table once in its own level.
void check_terrain(const content::ModeLayout& layout) {
    namespace t = content::terrain_scene;
    try {
        const auto levels = t::read_levels(layout);
        if (levels.size() != t::kTerrainLevels || !levels.front().intro) __builtin_trap();
        std::size_t stops = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].stops.empty()) __builtin_trap();
            for (const auto& s : levels[i].stops) {
                if (s.row->level != static_cast<int>(i)) __builtin_trap();
                if (s.index < 0 || s.index >= static_cast<int>(Player_2::kStops.size()))
                    __builtin_trap();
            }
            stops += levels[i].stops.size();
        }
        if (stops != Player_2::kStops.size()) __builtin_trap();
    } catch (const std::runtime_error& e) {
        check_refusal(e, "gameplay2.json: ");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto layout = content::parse_mode_layout(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!layout) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    check_layout(*layout);
    check_mode2(*layout);
    check_mode3(*layout);
    check_gameplay(*layout);
    check_terrain(*layout);
    return 0;
}
